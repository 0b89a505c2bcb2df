#!/usr/bin/env bash
# Redraws tavolix.png, the program's 32 x 32 icon in 16 colours: the empty field grid with the
# colour mixer's swatch laid over its corner. Needs ImageMagick; the PNG is committed.
set -euo pipefail
cd "$(dirname "$0")"

grid_lines=""
for p in 1 6 11 16 21; do
    grid_lines+="line $p,1 $p,21 line 1,$p 21,$p "
done

convert -size 32x32 xc:none +antialias \
    -fill white -stroke none -draw "rectangle 1,1 21,21" \
    -fill none -stroke black -strokewidth 1 -draw "$grid_lines" \
    -stroke none -fill '#2040E0' -draw "rectangle 12,12 30,17" \
    -fill '#20B030' -draw "rectangle 12,18 30,24" \
    -fill '#E02020' -draw "rectangle 12,25 30,30" \
    -fill none -stroke black -draw "rectangle 11,11 31,31" \
    -colors 16 -define png:exclude-chunks=date,time PNG8:tavolix.png
