#!/usr/bin/env bash
# Without a display the program says so plainly and how to run it on a virtual screen,
# instead of the toolkit's plugin error.
#
#   no_display_test.sh PROGRAM
set -euo pipefail

status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1) || status=$?

[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
grep -q "no display" <<<"$message" || { echo "FAIL: message: $message" >&2; exit 1; }
grep -q "xvfb-run -a tavolix" <<<"$message" || { echo "FAIL: message: $message" >&2; exit 1; }
echo "PASS"
