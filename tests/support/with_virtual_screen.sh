#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Xvfb), with DISPLAY and XAUTHORITY set for it:
#   with_virtual_screen.sh [XVFB_OPTIONS...] -- COMMAND [ARGUMENTS...]
# The server takes a free display number itself and writes it to a pipe only once it accepts
# clients (-displayfd), so two runs started at the same moment never pick the same number, as
# `xvfb-run -a` can. It admits only clients holding this run's random cookie and listens on no
# TCP port. It is stopped when the command ends, and when this script is ended by a signal; if
# this script is killed outright, the server and the command are sent SIGTERM by the kernel
# (parent-death signal).
# Exits with the command's status.
set -euo pipefail

options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
done
if [ $# -lt 2 ]; then
    echo "usage: with_virtual_screen.sh [XVFB_OPTIONS...] -- COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
shift

work=$(mktemp -d)
server_pid=
command_pid=
# shellcheck disable=SC2317 # called by the trap
stop() {
    if [ -n "$command_pid" ]; then
        kill "$command_pid" 2>/dev/null || true
        wait "$command_pid" 2>/dev/null || true
    fi
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads every cookie of its file whatever display it is filed under; clients look
# theirs up by display number, which is known only once the server runs.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$work/server-auth" "$work/client-auth"
xauth -q -f "$work/server-auth" add :0 . "$cookie"
mkfifo "$work/display"
setpriv --pdeathsig TERM -- Xvfb -displayfd 3 -auth "$work/server-auth" -nolisten tcp \
    "${options[@]}" 3>"$work/display" </dev/null >"$work/server.log" 2>&1 &
server_pid=$!
# Ends with nothing read if the server exits before it is ready.
display=
read -r display <"$work/display" || true
if [ -z "$display" ]; then
    echo "with_virtual_screen.sh: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi

export DISPLAY=":$display" XAUTHORITY="$work/client-auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

# In the background, so that a signal to this script is handled at once, not after the command;
# standard input is passed on explicitly, as a background command would otherwise get none. If
# this script is killed outright, the command is sent SIGTERM too, and ends what it started.
exec {stdin}<&0
setpriv --pdeathsig TERM -- "$@" <&"$stdin" {stdin}<&- &
command_pid=$!
exec {stdin}<&-
status=0
wait "$command_pid" || status=$?
command_pid=
exit "$status"
