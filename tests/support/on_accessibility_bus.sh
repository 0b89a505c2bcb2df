#!/usr/bin/env bash
# Runs a program as a desktop with a screen reader has it: on a virtual screen (Xvfb), with a
# session bus and the accessibility bus up, and Qt's accessibility on.
#   on_accessibility_bus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Qt joins the accessibility bus only when its service is already running as Qt starts: asking
# for its address starts it.
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' on_accessibility_bus "$@"
