#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual screen of its own (Xvfb), once Wine's desktop
# process of the prefix has ended, so that the program's windows open there. The screen's
# top-level windows get the state a window manager gives them (window_state_keeper.py).
#   on_virtual_screen.sh RUN_UNDER_WINE PROGRAM.exe [ARGUMENTS...]
# With TAVOLIX_WINE_DPI set, the display has that DPI (dots per inch) for this run: the prefix's
# setting is changed for it and removed afterwards, and the program finds the DPI in
# TAVOLIX_EXPECTED_DPI. TAVOLIX_SCREEN_SIZE (WIDTHxHEIGHT, 1024x768 unless set) sizes the screen.
set -euo pipefail
run_under_wine=$1
shift
"$run_under_wine" --await-no-desktop

if [ -n "${TAVOLIX_WINE_DPI:-}" ]; then
    key='HKCU\Control Panel\Desktop'
    "$run_under_wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$TAVOLIX_WINE_DPI" /f >/dev/null
    trap '"$run_under_wine" reg delete "$key" /v LogPixels /f >/dev/null' EXIT
    export TAVOLIX_EXPECTED_DPI=$TAVOLIX_WINE_DPI
    # reg's desktop has no display, and would serve the program one of its own size.
    "$run_under_wine" --await-no-desktop
fi
# The pointer starts in the screen's far corner, where no window of the program opens; the
# server keeps it there when its last client goes (-noreset).
here=$(dirname "$0")
size=${TAVOLIX_SCREEN_SIZE:-1024x768}
corner="$((${size%x*} - 1)) $((${size#*x} - 1))"
"$here/../support/with_virtual_screen.sh" -screen 0 "${size}x24" -noreset -- \
    bash -c '"$1" && xdotool mousemove $2 && shift 2 && exec "$@"' on-virtual-screen \
    "$here/window_state_keeper.py" "$corner" "$run_under_wine" "$@"
