#!/usr/bin/env bash
# The program under a file size limit (`ulimit -f 100`: 100 KB) that the grid it writes passes:
# "Создать поле" shows the error box and the window stays, rather than the signal for a file past
# the limit (SIGXFSZ) ending the program; the old image is kept as it was, nothing else is left
# beside it, and the window carries on once the box is closed.
#
#   file_size_limit_test.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"

make_scratch

# Named "board", so that its error box (titled with the program's name) is told from its window.
folder="$scratch/program"
mkdir "$folder"
cp "$program" "$folder/board"
image="$folder/board.bmp"
printf 'an older image' >"$image"
park_pointer
# The limit for the program alone, set in a subshell that then becomes the program.
(ulimit -f 100 && exec "$folder/board") &
app_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavolix$' | head -n 1) ||
    fail "no window titled Tavolix appeared"
echo "window $window"

# "Создать поле" with the defaults: 211 x 211 pixels, 178 KB.
click 80 108

box=
for _ in $(seq 300); do
    box=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^board$' 2>/dev/null | head -n 1 ||
        true)
    [ -n "$box" ] || ! kill -0 "$app_pid" 2>/dev/null && break
    sleep 0.1
done
if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    fail "the program ended (status $status) on the grid command past the file size limit"
fi
[ -n "$box" ] || fail "no error box appeared"
echo "error box $box"

[ "$(cat "$image")" = "an older image" ] || fail "the old image was changed"
leftovers=$(ls -A "$folder")
[ "$leftovers" = "$(printf 'board\nboard.bmp')" ] || fail "the folder holds: $leftovers"

# The box closes on the key press: sending the release to it then fails, harmlessly.
xdotool key --window "$box" --clearmodifiers Return 2>/dev/null || true
closed=
for _ in $(seq 100); do
    [ -z "$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^board$' 2>/dev/null || true)" ] &&
        closed=1 && break
    sleep 0.1
done
[ -n "$closed" ] || fail "the error box did not close"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended once the error box was closed"
[ -n "$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null || true)" ] ||
    fail "the window is gone"
echo "PASS"
