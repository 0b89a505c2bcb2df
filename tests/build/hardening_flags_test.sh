#!/usr/bin/env bash
# The hardening module's flags fit the processor and the build: control-flow marks only where the
# processor's compiler takes them, fortify only where the build's own flags optimise and never
# over a level the builder chose, and the PE header's protections asked for by name. Each row
# configures a one-source project with the module and reads its compile and link commands.
#
#   hardening_flags_test.sh CMAKE SOURCE_DIR
set -euo pipefail

cmake=$1
source_dir=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# row NAME "EXPECTED FLAGS" "UNEXPECTED FLAGS" CONFIGURE_ARGUMENT...
# (each argument a word of its own: the checkout's path may hold spaces)
row() {
    local name=$1 expected=$2 unexpected=$3 build commands flag
    shift 3
    build="$scratch/$(tr -c 'a-z0-9\n' _ <<<"$name")"
    if ! "$cmake" -S "$source_dir/tests/build/hardening_probe" -B "$build" -G Ninja \
        -DTAVOLIX_SOURCE_DIR="$source_dir" "$@" >"$build.log" 2>&1; then
        echo "FAIL: $name: configuring failed:" >&2
        cat "$build.log" >&2
        status=1
        return
    fi
    # The compile command from the database, the link command from the build file.
    commands="$(grep '"command"' "$build/compile_commands.json") $(grep -A3 'LINK_FLAGS' \
        "$build/build.ninja")"
    for flag in $expected; do
        grep -qF -- " $flag" <<<"$commands" || { echo "FAIL: $name: no $flag" >&2; status=1; }
    done
    for flag in $unexpected; do
        ! grep -qF -- "$flag" <<<"$commands" || { echo "FAIL: $name: $flag" >&2; status=1; }
    done
}

linux=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_CXX_COMPILER=g++)
x86_64=(-DCMAKE_SYSTEM_PROCESSOR=x86_64)
release=(-DCMAKE_BUILD_TYPE=Release)
row "x86_64, release" \
    "-fcf-protection -D_FORTIFY_SOURCE=2 -fstack-clash-protection -fstack-protector-strong" \
    "-mbranch-protection" "${linux[@]}" "${x86_64[@]}" "${release[@]}"
row "arm64, release" "-mbranch-protection=standard -D_FORTIFY_SOURCE=2" "-fcf-protection" \
    "${linux[@]}" -DCMAKE_SYSTEM_PROCESSOR=aarch64 "${release[@]}"
for processor in riscv64 ppc64le s390x; do
    row "$processor, release" "-fstack-clash-protection" "-fcf-protection -mbranch-protection" \
        "${linux[@]}" -DCMAKE_SYSTEM_PROCESSOR=$processor "${release[@]}"
done
row "no build type" "-fstack-protector-strong" "_FORTIFY_SOURCE" "${linux[@]}" "${x86_64[@]}"
row "no build type, the builder's -O2" "-D_FORTIFY_SOURCE=2" "" \
    "${linux[@]}" "${x86_64[@]}" -DCMAKE_CXX_FLAGS=-O2
row "release, the builder's -O0 last" "" "_FORTIFY_SOURCE" \
    "${linux[@]}" "${x86_64[@]}" "${release[@]}" -DCMAKE_CXX_FLAGS=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O0
row "release, the builder's fortify level 3" \
    "-D_FORTIFY_SOURCE=3" "-D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE" \
    "${linux[@]}" "${x86_64[@]}" "${release[@]}" -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3
row "sanitized release" "" "_FORTIFY_SOURCE" \
    "${linux[@]}" "${x86_64[@]}" "${release[@]}" -DTAVOLIX_SANITIZE=ON
row "Windows, size-optimised" \
    "-D_FORTIFY_SOURCE=2 -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--tsaware" \
    "-fcf-protection -fstack-clash-protection" \
    "-DCMAKE_TOOLCHAIN_FILE=$source_dir/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel

[ $status -eq 0 ] && echo PASS
exit $status
