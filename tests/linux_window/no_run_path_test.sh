#!/usr/bin/env bash
# No library of anyone else's loads into the program: neither the built nor the installed program
# carries a run path, so a library named like one of Qt's, left in the folder the program starts
# from or beside the program, is never loaded. The planted library leaves "<its path>.loaded"
# when it is.
#
#   no_run_path_test.sh CMAKE BUILD_DIR PROGRAM PLANTED_LIBRARY
set -euo pipefail

cmake=$1
build=$2
program=$(realpath "$3")
planted=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The planted library stands in for Qt's widget library, which the program needs.
qt_library=libQt6Widgets.so.6
readelf -d "$program" | grep -qF "(NEEDED)             Shared library: [$qt_library]" ||
    fail "$program does not need $qt_library"

# Starts the program from a working folder of its own with the planted library in it and in the
# other folders given. Without a display the program ends at once, after the system has loaded its
# libraries.
expect_nothing_planted_loaded() {
    local program=$1 where=$2 dir
    shift 2
    local folders=("$scratch/$where-work" "$@")
    for dir in "${folders[@]}"; do
        mkdir -p "$dir"
        cp "$planted" "$dir/$qt_library"
    done
    (cd "$scratch/$where-work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$program" >/dev/null 2>&1) || true
    for dir in "${folders[@]}"; do
        [ ! -e "$dir/$qt_library.loaded" ] || fail "$where: the $qt_library in $dir was loaded"
        rm "$dir/$qt_library"
    done
}

expect_no_run_path() {
    local entries
    entries=$(readelf -d "$1" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [ -z "$entries" ] || fail "$2 carries a run path: $entries"
}

# The planted library does load where the system is told to look, so its absence means
# something.
mkdir "$scratch/check"
cp "$planted" "$scratch/check/$qt_library"
LD_LIBRARY_PATH="$scratch/check" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" >/dev/null 2>&1 || true
[ -e "$scratch/check/$qt_library.loaded" ] || fail "the planted library does not load at all"

expect_no_run_path "$program" "the built program"
expect_nothing_planted_loaded "$program" built
# Beside a copy, since the build tree is not the test's to plant in.
mkdir -p "$scratch/copy/bin"
cp "$program" "$scratch/copy/bin/tavolix"
expect_nothing_planted_loaded "$scratch/copy/bin/tavolix" copied "$scratch/copy/bin" \
    "$scratch/copy/lib"

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
expect_no_run_path "$scratch/prefix/bin/tavolix" "the installed program"
expect_nothing_planted_loaded "$scratch/prefix/bin/tavolix" installed "$scratch/prefix/bin" \
    "$scratch/prefix/lib"
echo "PASS"
