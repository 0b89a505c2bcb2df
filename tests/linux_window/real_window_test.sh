#!/usr/bin/env bash
# The program in a real X window on a virtual screen of its own: finds the window "Tavolix",
# checks its size, saves a screenshot of it as it opens, then drives both tools with the mouse
# and keyboard and checks what they produce.
#
#   real_window_test.sh PROGRAM ARTIFACT_DIR
#
# The program is copied into a scratch folder first, so the grid image it writes beside itself
# lands there.
set -euo pipefail

program=$(realpath "$1")
artifacts=$2

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"

make_scratch

cp "$program" "$scratch/tavolix"
image="$scratch/tavolix.bmp"
park_pointer
"$scratch/tavolix" &
app_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavolix$' | head -n 1) ||
    fail "no window titled Tavolix appeared"
echo "window $window"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 510 ] && [ "$HEIGHT" = 134 ] || fail "window is ${WIDTH}x${HEIGHT}, not 510x134"

# Give the first paint a moment to land before the picture is taken.
mkdir -p "$artifacts"
screenshot="$artifacts/tavolix-window.png"
for _ in $(seq 50); do
    import -window "$window" -define png:exclude-chunks=date,time "$screenshot"
    # The swatch's middle is mid grey once the window has been painted.
    [ "$(convert "$screenshot" -format '%[pixel:p{240,44}]' info:)" = "srgb(128,128,128)" ] && break
    sleep 0.1
done
[ "$(convert "$screenshot" -format '%w %h' info:)" = "510 134" ] || fail "screenshot size"
echo "screenshot $screenshot"

# "Создать поле" with the defaults: cell size 20, ten cells, 211 x 211 pixels.
click 80 108
expect_image 211

# Tick "Рисовать бордюры" and type 35 into the spin field: 12 cells of 35, 433 x 433.
click 14 56
click 110 27
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 35
rm -f "$image"
click 80 108
expect_image 433

# The colour mixer: type 255 into the literal box and press "Считать"; the swatch turns red.
click 240 114
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 255
click 316 115
swatch=
for _ in $(seq 50); do
    import -window "$window" "$scratch/after-read.png"
    swatch=$(convert "$scratch/after-read.png" -format '%[pixel:p{240,44}]' info:)
    [ "$swatch" = "srgb(255,0,0)" ] && break
    sleep 0.1
done
[ "$swatch" = "srgb(255,0,0)" ] || fail "swatch is $swatch after reading 255, not red"
echo "swatch red after reading 255"

kill -0 "$app_pid" || fail "the program ended on its own"
echo "PASS"
