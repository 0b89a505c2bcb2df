#!/usr/bin/env bash
# Makes tavolix.ico, the Windows edition's icon, from tavolix.png: one 32 x 32 picture in 16
# colours (4 bits per pixel) with its transparency mask. Needs ImageMagick; the icon is committed.
set -euo pipefail
cd "$(dirname "$0")"
convert tavolix.png -type Palette -colors 16 ICO:tavolix.ico
