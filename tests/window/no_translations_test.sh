#!/usr/bin/env bash
# Without Qt's translations the program still starts, in Qt's English. A copy of it reads a
# qt.conf beside it that points Qt's translation folder at an empty one; a first start, whose
# qt.conf also hides the platform plugins, shows that the copy reads it.
#
#   no_translations_test.sh PROGRAM QT_PLUGIN_FOLDER
set -euo pipefail

scratch=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir "$scratch/translations" "$scratch/no-plugins"
cp "$1" "$scratch/tavolix"

write_conf() {
    printf '[Paths]\nPrefix=%s\nPlugins=%s\nTranslations=%s\n' \
        "$scratch" "$1" "$scratch/translations" >"$scratch/qt.conf"
}

write_conf "$scratch/no-plugins"
if QT_QPA_PLATFORM=offscreen timeout 20 "$scratch/tavolix" >"$scratch/output" 2>&1; then
    echo "FAIL: the copy ran without its platform plugins: qt.conf was not read" >&2
    exit 1
fi

write_conf "$2"
QT_QPA_PLATFORM=offscreen "$scratch/tavolix" >"$scratch/output" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=
    echo "FAIL: the program ended (status $status) with an empty translation folder:" >&2
    cat "$scratch/output" >&2
    exit 1
fi
echo "PASS"
