# Shared by the real-window tests (sourced, not run): a virtual screen of their own, a scratch
# folder for the program under test and what it writes, and the waits and clicks they all use.
#
# A sourcing script calls `on_virtual_screen "$0" "$@"` first, then `make_scratch`; it starts
# its program with `app_pid=$!` and sets `window` (the X window) and `image` (the grid file).

# Runs the calling script again on a virtual screen of its own unless it already runs there. The
# server keeps its state when its last client goes (-noreset), or the pointer would jump back to
# the middle.
on_virtual_screen() {
    if [ -z "${TAVOLIX_ON_VIRTUAL_SCREEN:-}" ]; then
        export TAVOLIX_ON_VIRTUAL_SCREEN=1
        exec "$(dirname "${BASH_SOURCE[0]}")/with_virtual_screen.sh" \
            -screen 0 1024x768x24 -noreset -- "$@"
    fi
}

# Puts the pointer in the screen's far corner, where no window of the program opens: called before
# every start, so that no button shows a hover look the test did not ask for (a click of the last
# start leaves the pointer on its button, and whether the new window shows it hovered depends on
# how fast it starts).
park_pointer() {
    xdotool mousemove 1023 767
}

# Ends the test with a message; with `failure_screenshot` set, the screen as it was is saved
# there first.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${failure_screenshot:-}" ] && [ -n "${window:-}" ]; then
        import -window root "$failure_screenshot" || true
    fi
    exit 1
}

# Ends the program under test, if one runs.
stop_program() {
    if [ -n "${app_pid:-}" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=
    fi
}

# A fresh folder in $scratch, removed with the program stopped when the test ends.
make_scratch() {
    scratch=$(mktemp -d)
    app_pid=
    trap 'stop_program; rm -rf "$scratch"' EXIT
}

click() {  # x y inside the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Waits for the grid image to have the size of a BMP of side x side pixels at 32 bits.
expect_image() {
    local side=$1 expected=$((54 + $1 * $1 * 4)) size=
    for _ in $(seq 100); do
        size=$(stat -c %s "$image" 2>/dev/null || true)
        [ "$size" = "$expected" ] && { echo "image ${side}x${side}: $size bytes"; return 0; }
        sleep 0.1
    done
    fail "image beside the program is '${size:-missing}' bytes, expected $expected (${side}x${side})"
}
