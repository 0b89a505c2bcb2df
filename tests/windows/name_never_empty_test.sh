#!/usr/bin/env bash
# While the probe saves a grid over an image 300 times under Wine, a poller on the Linux side
# looks at the image's name as fast as it can: each look must find a file there, the old image or
# the new one, never nothing. It prints how many looks it made and how many found the name empty.
#
#   name_never_empty_test.sh RUN_UNDER_WINE PROBE.exe
set -euo pipefail

run_under_wine=$1
probe=$2
saves=300

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
scratch=$(realpath "$scratch")
poller_pid=
cleanup() {
    if [ -n "$poller_pid" ]; then
        kill "$poller_pid" 2>/dev/null || true
        wait "$poller_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

image="$scratch/board.bmp"
"$run_under_wine" "$probe" --save 12 1 "$(windows_path "$image")" ||
    fail "the first save failed"
[ -f "$image" ] || fail "the first save left no image"

# Looks until the stop file appears; a look that finds no file at the name counts as empty.
python3 - "$image" "$scratch/stop" "$scratch/counts" <<'EOF' &
import os
import sys

image, stop, counts = sys.argv[1:]
polls = empty = 0
while not os.path.exists(stop):
    polls += 1
    try:
        os.lstat(image)
    except FileNotFoundError:
        empty += 1
with open(counts, "w") as out:
    out.write(f"{polls} {empty}\n")
EOF
poller_pid=$!

saved=0
"$run_under_wine" "$probe" --save 20 "$saves" "$(windows_path "$image")" || saved=$?
touch "$scratch/stop"
wait "$poller_pid" || fail "the poller failed"
poller_pid=
[ "$saved" -eq 0 ] || fail "the saves failed ($saved)"

read -r polls empty <"$scratch/counts"
echo "$saves saves: $polls polls, $empty found the name empty"
[ "$polls" -gt 0 ] || fail "the poller never looked"
[ "$empty" -eq 0 ] || fail "the image's name was empty in $empty of $polls polls"
cmp -s "$image" <("$run_under_wine" "$probe" --save 20 1 "$(windows_path "$scratch/reference.bmp")" &&
    cat "$scratch/reference.bmp") || fail "the image is not the last grid saved"
[ "$(ls -A "$scratch")" = "$(printf 'board.bmp\ncounts\nreference.bmp\nstop')" ] ||
    fail "the folder holds $(ls -A "$scratch")"
echo PASS
