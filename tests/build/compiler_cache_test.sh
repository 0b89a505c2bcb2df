#!/usr/bin/env bash
# The compiler cache shares its entries between checkouts of the same sources wherever they lie,
# and never between compilations that would differ: another sanitizer, another header. Each row
# builds a copy of a one-source project (through cmake/TavolixCompilerCache.cmake) in a folder of
# its own, in a cache of the test's own, and reads whether ccache had the object.
#
#   compiler_cache_test.sh CMAKE SOURCE_DIR
set -euo pipefail

cmake=$1
source_dir=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DIR=$scratch/cache
status=0

# The caller's locale for the rows: none, as in a minimal container, unless a row sets one.
caller_locale=()
unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES

# row NAME CHECKOUT "CXX FLAGS" EXPECTED(cached|compiled) [SANITIZED(yes|no)]
row() {
    local name=$1 checkout=$scratch/$2 flags=$3 expected=$4 sanitized=${5-} build got object
    build=$checkout/build
    if [ ! -d "$checkout" ]; then
        cp -r "$source_dir/tests/build/compiler_cache_probe" "$checkout"
    fi
    rm -rf "$build"
    if ! { "$cmake" -S "$checkout" -B "$build" -G Ninja -DTAVOLIX_SOURCE_DIR="$source_dir" \
            -DCMAKE_CXX_FLAGS="$flags" &&
            env "${caller_locale[@]}" "$cmake" --build "$build"; } >"$checkout.log" 2>&1; then
        echo "FAIL: $name: the build failed:" >&2
        cat "$checkout.log" >&2
        status=1
        return
    fi
    got=compiled
    # ccache expands $NAME in its settings: the folder's name through a variable, expanded once.
    # shellcheck disable=SC2016  # ccache's expansion, not the shell's
    if STATS_LOG=$build/ccache-stats.log CCACHE_STATSLOG='${STATS_LOG}' ccache --show-log-stats |
        grep -Eq '^ *Hits: *1 /'; then
        got=cached
    fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $name: the object was $got, not $expected" >&2
        status=1
    fi
    object=$(find "$build" -name 'probe.cpp.o')
    if [ "$sanitized" = yes ] && ! nm "$object" | grep -q __asan; then
        echo "FAIL: $name: the object has no AddressSanitizer calls" >&2
        status=1
    elif [ "$sanitized" = no ] && nm "$object" | grep -q __asan; then
        echo "FAIL: $name: the object has AddressSanitizer calls it was not compiled with" >&2
        status=1
    fi
}

# With debug information, as the debug build has it.
row "first compilation" first "-g" compiled no
row "same sources in another folder" second "-g" cached no
row "the same again" second "-g" cached no
row "in a folder whose name has a quote" "quote'd" "-g" cached no
# shellcheck disable=SC2016  # a $ in the folder's name
row "in a folder whose name has a dollar" 'dollar$HOME' "-g" cached no
row "with AddressSanitizer" second "-g -fsanitize=address" compiled yes
row "without it again, in a third folder" third "-g" cached no
row "AddressSanitizer in another folder" first "-g -fsanitize=address" cached yes
# The locale is the caller's business: the compilations run in one of their own.
for caller_locale in "LANG=ru_RU.UTF-8" "LC_ALL=de_DE.ISO-8859-1" "LC_MESSAGES=fr_FR.UTF-8 LANGUAGE=fr"; do
    read -ra caller_locale <<<"$caller_locale"
    row "called with ${caller_locale[*]}" "locale ${caller_locale[0]%%=*}" "-g" cached no
done
caller_locale=()
sed -i 's/kFactor = 2/kFactor = 3/' "$scratch/third/probe.h"
row "a header changed" third "-g" compiled no
exit $status
