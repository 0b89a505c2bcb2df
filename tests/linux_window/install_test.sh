#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a Linux desktop finds the program:
# the program, its 32 x 32 icon in the hicolor theme and a desktop entry that starts it.
#
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/tavolix"
icon="$prefix/share/icons/hicolor/32x32/apps/tavolix.png"
entry="$prefix/share/applications/tavolix.desktop"

[ -x "$program" ] || fail "no program at $program"
[ "$(identify -format '%w %h' "$icon")" = "32 32" ] || fail "no 32 x 32 icon at $icon"
[ -f "$entry" ] || fail "no desktop entry at $entry"
grep -qx "Exec=$program" "$entry" || fail "the entry does not start $program: $(grep Exec= "$entry")"
grep -qx "Icon=tavolix" "$entry" || fail "the entry does not name the icon"
grep -qx "Type=Application" "$entry" || fail "the entry is no application"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
fi
echo "PASS"
