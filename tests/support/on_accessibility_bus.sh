#!/usr/bin/env bash
# Runs a program as a desktop with a screen reader has it: on a virtual screen (Xvfb), with a
# session bus and the accessibility bus up, and Qt's accessibility on.
#   on_accessibility_bus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Qt joins the accessibility bus only when its service is already running as Qt starts: asking
# for its address starts it. The server keeps running as it is when its last client goes
# (-noreset): a reset between the bus's launcher and the program under test refuses the program.
exec "$(dirname "$0")/with_virtual_screen.sh" -screen 0 1024x768x24 -noreset -- \
    dbus-run-session -- bash -c '
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' on_accessibility_bus "$@"
