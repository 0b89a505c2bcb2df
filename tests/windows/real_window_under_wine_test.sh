#!/usr/bin/env bash
# tavolix.exe in a real window under Wine, on a virtual screen of its own: finds the window
# "Tavolix", checks its size, saves a screenshot of it as it opens, then drives both tools with
# the mouse and keyboard and checks what they produce, a failing save included.
#
#   real_window_under_wine_test.sh RUN_UNDER_WINE TAVOLIX.exe ARTIFACT_DIR
#
# The program is copied into a scratch folder first, so the grid image it writes beside itself
# lands there. Under Xvfb without a window manager the X window is the client area.
set -euo pipefail

run_under_wine=$1
program=$(realpath "$2")
artifacts=$3

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"
# Its windows get the state a window manager gives them.
"$(dirname "$0")/window_state_keeper.py"

failure_screenshot="$artifacts/tavolix-window-failure.png"
make_scratch

cp "$program" "$scratch/tavolix.exe"
image="$scratch/tavolix.bmp"
# A desktop process of Wine left from before would show the window on its display, not ours.
"$run_under_wine" --await-no-desktop
# Wine's helper processes started with the program may outlive it: they must not hold the test
# runner's output open.
park_pointer
"$run_under_wine" "$scratch/tavolix.exe" </dev/null >"$scratch/wine.log" 2>&1 &
app_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavolix$' | head -n 1) ||
    fail "no window titled Tavolix appeared"
echo "window $window"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 510 ] && [ "$HEIGHT" = 134 ] || fail "client area is ${WIDTH}x${HEIGHT}, not 510x134"

pixel() {  # x y: the window's pixel there, as ImageMagick names it
    import -window "$window" "$scratch/shot.png"
    convert "$scratch/shot.png" -format "%[pixel:p{$1,$2}]" info:
}

# Waits for the swatch's middle to show a colour.
expect_swatch() {
    local colour=
    for _ in $(seq 50); do
        colour=$(pixel 240 44)
        [ "$colour" = "$1" ] && return 0
        sleep 0.1
    done
    fail "swatch is $colour, not $1"
}

# The first paint lands shortly after the window maps.
expect_swatch "srgb(128,128,128)"
mkdir -p "$artifacts"
rm -f "$artifacts/tavolix-window-failure.png"
screenshot="$artifacts/tavolix-window.png"
import -window "$window" -define png:exclude-chunks=date,time "$screenshot"
[ "$(convert "$screenshot" -format '%w %h' info:)" = "510 134" ] || fail "screenshot size"
echo "screenshot $screenshot"

# Selects the whole text of the edit at x y and types over it.
type_into() {
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$3"
}

# "Создать поле" for each state of the two boxes, cell size 20.
click 80 108
expect_image 211
rm -f "$image"
click 14 56            # "Рисовать бордюры": a border row and column on both sides
click 80 108
expect_image 253
rm -f "$image"
click 14 80            # "Бордюр с одной стороны": on one side only
click 80 108
expect_image 232

# The cell-size field takes digits only ("a" beeps and is dropped), its up button and the Up key
# add one each, and 50 becomes 35 when the focus leaves it for the button. 11 cells each time.
type_into 110 27 2a5
rm -f "$image"
click 80 108
expect_image 287
click 145 21
rm -f "$image"
click 80 108
expect_image 298
click 110 27
xdotool key Up Up
rm -f "$image"
click 80 108
expect_image 320
type_into 110 27 50
rm -f "$image"
click 80 108
expect_image 397

# Enter in the cell-size field is refused (no grid); in the literal box it runs the grid command.
rm -f "$image"
click 110 27
xdotool key Return
sleep 1
[ ! -e "$image" ] || fail "Enter in the cell-size field ran the grid command"
type_into 240 114 '$00808080'
xdotool key Return
expect_image 397

# The colour mixer: 255 in the literal box and "Считать" turn the swatch red.
type_into 240 114 255
click 316 115
expect_swatch "srgb(255,0,0)"
echo "swatch red after reading 255"

# The visible window titled exactly $1 (xdotool's search ignores case: "tavolix" would also
# find "Tavolix").
window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

# A folder where the image should go: the error box, titled with the program's name, then the
# window goes on.
rm -f "$image"
mkdir "$image"
click 80 108
box=
for _ in $(seq 100); do
    box=$(window_titled tavolix) && break
    sleep 0.1
done
[ -n "$box" ] || fail "no error box titled tavolix appeared"
echo "error box $box"
import -window "$box" "$artifacts/tavolix-error-box.png"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH / 2)) 10 click 1
xdotool key Return
for _ in $(seq 50); do
    window_titled tavolix >/dev/null || break
    sleep 0.1
done
! window_titled tavolix >/dev/null || fail "the error box stayed open"
kill -0 "$app_pid" || fail "the program ended after the error"
rmdir "$image"
click 80 108
expect_image 397
type_into 240 114 65280
click 316 115
expect_swatch "srgb(0,255,0)"
echo "window usable after the error box"

echo "PASS"
