#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual screen of its own (Xvfb), once Wine's desktop
# process of the prefix has ended, so that the program's windows open there.
#   on_virtual_screen.sh RUN_UNDER_WINE PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
run_under_wine=$1
shift
"$run_under_wine" --await-no-desktop
exec xvfb-run -a -s "-screen 0 1024x768x24" "$run_under_wine" "$@"
