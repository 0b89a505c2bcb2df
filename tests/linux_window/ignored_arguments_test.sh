#!/usr/bin/env bash
# No command-line argument changes the program, Qt's own options included: started with each
# of them, the window on a virtual screen (Xvfb, started here) has the same title, place and
# pixels as when started bare, and "Создать поле" still writes the grid beside the program.
#
#   ignored_arguments_test.sh PROGRAM ARTIFACT_DIR
set -euo pipefail

program=$(realpath "$1")
artifacts=$2

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"

make_scratch

cp "$program" "$scratch/tavolix"
image="$scratch/tavolix.bmp"
stylesheet="$scratch/red.qss"
echo 'QWidget { background: rgb(255, 0, 0); color: rgb(0, 0, 255); }' >"$stylesheet"
mkdir -p "$artifacts"

# Starts the program with the arguments given, waits for its window to be painted and leaves
# its id in $window, its title and geometry in $shape and a screenshot in $artifacts/$1.png.
start() {
    local name=$1
    shift
    park_pointer
    (cd "$scratch" && exec ./tavolix "$@") &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
        fail "$name: no window appeared"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    shape="title '$(xdotool getwindowname "$window")' at $X,$Y size ${WIDTH}x$HEIGHT"
    local shot="$artifacts/$name.png"
    for _ in $(seq 50); do
        import -window "$window" "$shot"
        # The swatch's middle is mid grey once the window has been painted.
        [ "$(convert "$shot" -format '%[pixel:p{240,44}]' info:)" = "srgb(128,128,128)" ] && break
        sleep 0.1
    done
    sleep 0.3
    # The spin field holds the focus: its blinking text cursor is left out of the comparison.
    import -window "$window" "$shot"
    convert "$shot" -fill black -draw "rectangle 96,16 152,37" "$shot"
}

# "Создать поле" with the defaults writes a grid of 211 x 211 pixels beside the program.
check_grid_command() {
    echo "$1: grid command"
    rm -f "$image"
    click 80 108
    expect_image 211
}

start bare
bare_shape=$shape
check_grid_command bare
stop_program
echo "bare: $bare_shape"

cases=(
    "stylesheet|-stylesheet $stylesheet"
    "reverse|-reverse"
    "qwindowtitle|-qwindowtitle Other"
    "qwindowgeometry|-qwindowgeometry 300x100+10+10"
    "style|-style Windows"
    "platform|-platform offscreen"
    "own arguments|--help $stylesheet"
)
for case in "${cases[@]}"; do
    name=${case%%|*}
    read -r -a arguments <<<"${case#*|}"
    start "$name" "${arguments[@]}"
    [ "$shape" = "$bare_shape" ] || fail "$name: $shape, bare: $bare_shape"
    differing=$(compare -metric AE "$artifacts/bare.png" "$artifacts/$name.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$name: $differing pixels differ from the bare window"
    check_grid_command "$name"
    kill -0 "$app_pid" || fail "$name: the program ended on its own"
    stop_program
    echo "$name: as bare"
done
echo "PASS"
