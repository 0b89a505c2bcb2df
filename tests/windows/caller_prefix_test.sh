#!/usr/bin/env bash
# The Wine starter in a prefix folder the caller names (TAVOLIX_WINEPREFIX), as a caller may name
# it: the starter makes a prefix only where the folder is new, empty or one it began itself, and
# never removes the caller's files, nor writes through a link planted at its lock.
#
#   caller_prefix_test.sh RUN_UNDER_WINE WINESERVER
set -euo pipefail

run_under_wine=$(realpath "$1")
wineserver=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
scratch=$(realpath "$scratch")
made=()
cleanup() {
    local prefix
    for prefix in "${made[@]}"; do
        WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
        WINEPREFIX=$prefix "$wineserver" -w 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# A row: what it shows | the set-up, run in the row's folder | TAVOLIX_WINEPREFIX, started from
# that folder ("@" stands for it) | made (a prefix is made in the folder "prefix" there and the start succeeds) or refused
# (the start fails, saying why) | a check, run in that folder after the start.
rows=(
    "a folder holding a file of the caller's|mkdir prefix && echo letter >prefix/letter.txt|@/prefix|refused|grep -qx letter prefix/letter.txt"
    "a file of the caller's|echo letter >prefix|@/prefix|refused|grep -qx letter prefix"
    "an empty folder|mkdir prefix|@/prefix|made|true"
    "a name relative to the working folder|true|prefix|made|true"
    "a name ending in a slash|true|@/prefix/|made|[ -e prefix.lock ]"
    "a lock that is a link to a file of the caller's|echo letter >letter.txt && ln -s letter.txt prefix.lock|@/prefix|made|grep -qx letter letter.txt"
    "a first start killed while it made the prefix|killed_first_start|@/prefix|made|true"
)

# A first start ended by SIGKILL as it boots the new prefix, its Wine left running.
killed_first_start() {
    setsid "$run_under_wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 &
    local start=$!
    for _ in $(seq 600); do
        [ ! -e prefix/boot.log ] || break
        sleep 0.05
    done
    kill -KILL "$start"
    wait "$start" 2>/dev/null || true
    [ ! -e prefix/.wine-fonts-only ] || fail "the prefix was made before the start was killed"
}

number=0
for row in "${rows[@]}"; do
    IFS='|' read -r name setup named expected check <<<"$row"
    number=$((number + 1))
    folder="$scratch/$number"
    mkdir "$folder"
    made+=("$folder/prefix")
    status=0
    output=$(cd "$folder" && export TAVOLIX_WINEPREFIX=${named//@/$folder} && eval "$setup" &&
        "$run_under_wine" cmd.exe /c exit </dev/null 2>&1) || status=$?
    case $expected in
        made)
            [ "$status" = 0 ] || fail "$name: the start failed ($status): $output"
            [ -e "$folder/prefix/.wine-fonts-only" ] ||
                fail "$name: no prefix made in $folder/prefix: $output"
            ;;
        refused)
            [ "$status" != 0 ] || fail "$name: the start succeeded"
            grep -qF "$folder/prefix" <<<"$output" || fail "$name: the folder not named: $output"
            ;;
    esac
    (cd "$folder" && eval "$check") || fail "$name: '$check' failed in $folder"
    echo "ok: $name: $expected${output:+: $output}"
done
echo PASS
