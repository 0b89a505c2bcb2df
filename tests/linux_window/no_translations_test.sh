#!/usr/bin/env bash
# Without Qt's translations the program still starts, in Qt's English. Qt's translation folder is
# hidden from it under an empty one, in a mount namespace of its own: the system's folder stays
# as it is. That the namespace hides the translation the program loads is checked first.
#
#   no_translations_test.sh PROGRAM QT_TRANSLATION_FOLDER
set -euo pipefail

program=$1
folder=$2
scratch=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
# Ended by a signal, the script still stops the program on its way out.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command with an empty folder over Qt's translation folder. Each step replaces itself with
# the next (exec), so that a background job of it is the command itself and $! its process.
# shellcheck disable=SC2016 # the inner shell expands them
without_translations=(unshare --mount --map-root-user
                      sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$folder")

[ -e "$folder/qtbase_ru.qm" ] || fail "no qtbase_ru.qm in $folder to hide"
# Where the system lets no process make a mount namespace (some containers), the test is skipped.
if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "SKIP: this system makes no mount namespace (unshare --mount --map-root-user)"
    exit 77
fi
hidden=$("${without_translations[@]}" ls -A "$folder") ||
    fail "the translation folder cannot be hidden"
[ -z "$hidden" ] || fail "the translation folder is not hidden: $hidden"

# Killed with this script however it ends (a kill outright too): the kernel sends the program
# SIGKILL once its parent, this script, is gone.
QT_QPA_PLATFORM=offscreen "${without_translations[@]}" setpriv --pdeathsig KILL -- \
    "$program" >"$scratch/output" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=
    fail "the program ended (status $status) without Qt's translations: $(cat "$scratch/output")"
fi
echo "PASS"
