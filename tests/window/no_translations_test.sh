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
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command with an empty folder over Qt's translation folder.
without_translations() {
    # shellcheck disable=SC2016 # the inner shell expands them
    unshare --mount --map-root-user sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$folder" "$@"
}

[ -e "$folder/qtbase_ru.qm" ] || fail "no qtbase_ru.qm in $folder to hide"
# Where the system lets no process make a mount namespace (some containers), the test is skipped.
if ! unshare --mount --map-root-user true 2>/dev/null; then
    echo "SKIP: this system makes no mount namespace (unshare --mount --map-root-user)"
    exit 77
fi
hidden=$(without_translations ls -A "$folder") || fail "the translation folder cannot be hidden"
[ -z "$hidden" ] || fail "the translation folder is not hidden: $hidden"

# Started as a command, not through the function: a function in the background is a subshell of
# its own, whose pid would not be the program's, and the program would outlive the test.
# shellcheck disable=SC2016 # the inner shell expands them
QT_QPA_PLATFORM=offscreen unshare --mount --map-root-user \
    sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$folder" "$program" >"$scratch/output" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=
    fail "the program ended (status $status) without Qt's translations: $(cat "$scratch/output")"
fi
echo "PASS"
