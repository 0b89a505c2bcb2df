#!/usr/bin/env bash
# The program started from a folder whose path is longer than the system can name (PATH_MAX):
# it cannot tell its own path, so it says why on its standard error and ends with exit status 1,
# rather than aborting, before Qt guesses a folder for its plugins. An error box, where one shows
# at all, is closed. Started there without a display, it still says so, naming itself by its
# plain name in the command it suggests.
#
#   long_program_path_test.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"

make_scratch

# Only a relative path reaches that deep: each step goes one folder further down.
cd "$scratch"
name=$(printf 'n%.0s' {1..200})
while [ "${#PWD}" -le 4400 ]; do
    mkdir "$name"
    cd "$name"
done
cp "$program" ./tavolix

status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./tavolix 2>&1) || status=$?
echo "without a display: exit status $status, standard error: $message"
[ "$status" = 1 ] || fail "without a display: exit status $status, expected 1"
grep -q "^Start it .*: xvfb-run -a tavolix\$" <<<"$message" || fail "without a display: no command"

errors="$scratch/stderr"
./tavolix 2>"$errors" &
app_pid=$!

# Either the error box opens or the program ends at once.
box=
for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null | head -n 1 || true)
    [ -n "$box" ] || ! kill -0 "$app_pid" 2>/dev/null && break
    sleep 0.1
done
if [ -n "$box" ]; then
    echo "error box $box"
    # The box closes on the key press: sending the release to it then fails, harmlessly.
    xdotool key --window "$box" --clearmodifiers Return 2>/dev/null || true
fi
status=0
timeout 30 tail --pid="$app_pid" -f /dev/null || fail "the program did not end: $(cat "$errors")"
wait "$app_pid" || status=$?
app_pid=
message=$(cat "$errors")
echo "exit status $status, standard error: $message"

[ "$status" = 1 ] || fail "exit status $status, expected 1"
grep -q "^tavolix: .*File name too long" <<<"$message" || fail "no plain message"
! grep -q "terminate called" <<<"$message" || fail "the program was terminated"
echo "PASS"
