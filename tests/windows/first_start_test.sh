#!/usr/bin/env bash
# The Wine starter's first start, as on a fresh build, in a prefix folder of this test's own that
# does not exist yet (under a path with a space): two starts of tavolix.exe at once make the
# prefix once, with Wine's fonts in place, and both windows show; then a program that crashes
# there is reported once and its start fails, with no debugger started.
#
#   first_start_test.sh RUN_UNDER_WINE WINESERVER TAVOLIX.exe CRASH_PROBE.exe
set -euo pipefail

run_under_wine=$1
wineserver=$2
program=$(realpath "$3")
crash_probe=$(realpath "$4")

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"
"$(dirname "$0")/window_state_keeper.py"

scratch=$(mktemp -d)
# The folder is there, as a build's is, its prefix not yet.
mkdir "$scratch/first start"
prefix="$scratch/first start/prefix"
export TAVOLIX_WINEPREFIX=$prefix
starts=()
# Every program of the prefix ends with its server, a debugger's too.
cleanup() {
    local start
    for start in "${starts[@]}"; do
        kill "$start" 2>/dev/null || true
    done
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
    for start in "${starts[@]}"; do
        wait "$start" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

cp "$program" "$scratch/tavolix.exe"
park_pointer
for _ in 1 2; do
    "$run_under_wine" "$scratch/tavolix.exe" </dev/null >>"$scratch/wine.log" 2>&1 &
    starts+=($!)
done
# Making the prefix takes about ten seconds.
windows=
for _ in $(seq 1200); do
    # (A window that goes as it is searched makes xdotool complain.)
    windows=$(xdotool search --onlyvisible --name '^Tavolix$' 2>/dev/null || true)
    [ "$(wc -w <<<"$windows")" -lt 2 ] || break
    grep -q Unhandled "$scratch/wine.log" && fail "the program crashed: $(cat "$scratch/wine.log")"
    running=0
    for start in "${starts[@]}"; do
        ! kill -0 "$start" 2>/dev/null || running=$((running + 1))
    done
    [ "$running" -gt 0 ] || fail "both starts ended: $(cat "$scratch/wine.log")"
    sleep 0.1
done
[ "$(wc -w <<<"$windows")" = 2 ] || fail "$(wc -w <<<"$windows") windows titled Tavolix of 2: $(cat "$scratch/wine.log")"
for window in $windows; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 510 ] && [ "$HEIGHT" = 134 ] || fail "a client area of ${WIDTH}x${HEIGHT}"
done
for start in "${starts[@]}"; do
    kill -0 "$start" 2>/dev/null || fail "a start ended with its window open"
done
[ -n "$(ls -A "$prefix/drive_c/windows/Fonts")" ] || fail "no fonts in the prefix"
echo "ok: two first starts at once, both windows shown"

# A crash: one report, and the start fails at once rather than waiting on a debugger.
status=0
timeout 60 "$run_under_wine" "$crash_probe" </dev/null >"$scratch/crash.log" 2>&1 || status=$?
[ "$status" != 124 ] || fail "the crashed program's start did not end: $(cat "$scratch/crash.log")"
[ "$status" != 0 ] || fail "the crashed program's start succeeded"
reports=$(grep -c Unhandled "$scratch/crash.log" || true)
[ "$reports" = 1 ] || fail "$reports reports of the crash: $(cat "$scratch/crash.log")"
echo "ok: a crash reported once, exit status $status"
echo PASS
