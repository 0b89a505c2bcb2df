#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual screen of its own (Xvfb), once Wine's desktop
# process of the prefix has ended, so that the program's windows open there. The screen's
# top-level windows get the state a window manager gives them (window_state_keeper.py).
#   on_virtual_screen.sh RUN_UNDER_WINE PROGRAM.exe [ARGUMENTS...]
# With TAVOLIX_WINE_DPI set, the display has that DPI (dots per inch) for this run: the prefix's
# setting is changed for it and removed afterwards, and the program finds the DPI in
# TAVOLIX_EXPECTED_DPI. TAVOLIX_SCREEN_SIZE (WIDTHxHEIGHT, 1024x768 unless set) sizes the screen.
set -euo pipefail
# A step that fails says which: Wine's reg, for one, writes its errors where they are not seen.
trap 'echo "on_virtual_screen.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
here=$(dirname "$0")
desktop_key='HKCU\Control Panel\Desktop'

# A prefix's server keeps the monitors (and their work areas) its programs found first, on the
# boot's display-less desktop (1024 x 768) or on an earlier test's screen, and gives them to every
# later program, whatever screen it runs on. Without Wine's map of the video devices (which
# Windows too makes anew at each start) the next program asks its own display for them. (A
# program that found no map makes one; until then there is none to remove.)
# A desktop process of the prefix may be writing the map as it goes: a refused removal is tried
# again, and a map gone meanwhile is as good as removed.
forget_monitors() {
    local map='HKLM\HARDWARE\DEVICEMAP\VIDEO' attempt
    for attempt in 1 2 3 4 5; do
        "$1" reg query "$map" >/dev/null 2>&1 || return 0
        "$1" reg delete "$map" /f >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    echo "on_virtual_screen.sh: Wine's map of the video devices ($map) could not be removed" >&2
    return 1
}

# On the screen: the prefix set up for it by programs that see it, then the program.
if [ "${1-}" = --on-the-screen ]; then
    run_under_wine=$2
    corner=$3
    shift 3
    "$here/window_state_keeper.py"
    if [ -n "${TAVOLIX_WINE_DPI:-}" ]; then
        "$run_under_wine" reg add "$desktop_key" /v LogPixels /t REG_DWORD \
            /d "$TAVOLIX_WINE_DPI" /f >/dev/null
    fi
    forget_monitors "$run_under_wine"
    # A program's settings are read as it starts, its monitors as its desktop process starts.
    "$run_under_wine" --await-no-desktop
    # The pointer starts in the screen's far corner, where no window of the program opens; the
    # server keeps it there when its last client goes (-noreset).
    # shellcheck disable=SC2086 # the corner is two numbers
    xdotool mousemove $corner
    exec "$run_under_wine" "$@"
fi

run_under_wine=$1
shift
"$run_under_wine" --await-no-desktop
# The prefix as it was for the tests after this one: its DPI, and monitors that the next program
# finds on its own screen.
restore_prefix() {
    local status=0
    forget_monitors "$run_under_wine" || status=1
    if [ -n "${TAVOLIX_WINE_DPI:-}" ]; then
        "$run_under_wine" reg delete "$desktop_key" /v LogPixels /f >/dev/null || status=1
    fi
    return "$status"
}
trap restore_prefix EXIT
if [ -n "${TAVOLIX_WINE_DPI:-}" ]; then
    export TAVOLIX_EXPECTED_DPI=$TAVOLIX_WINE_DPI
fi
size=${TAVOLIX_SCREEN_SIZE:-1024x768}
"$here/../support/with_virtual_screen.sh" -screen 0 "${size}x24" -noreset -- \
    "$0" --on-the-screen "$run_under_wine" "$((${size%x*} - 1)) $((${size#*x} - 1))" "$@"
