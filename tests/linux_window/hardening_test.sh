#!/usr/bin/env bash
# The program is built with the hardening a distribution gives its own packages: hardening-check
# reads it from the binary (stack protector, read-only relocations, immediate binding, and
# fortified calls where the build optimises), and what the binary cannot show is read from how
# each file was compiled.
#
#   hardening_test.sh PROGRAM COMPILE_COMMANDS FORTIFY_FLAG CONTROL_FLOW_FLAG
# (either flag empty where the build has none)
set -euo pipefail

program=$1
compile_commands=$2
fortify_flag=$3
control_flow_flag=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Control-flow marks stay off the list: Debian 12's C start files (Scrt1.o, crti.o) carry no
# IBT/SHSTK marks, so the linker drops the program's, although its own code has them.
options=(--nocfprotection)
[ -n "$fortify_flag" ] || options+=(--nofortify)
hardening-check "${options[@]}" "$program" || fail "hardening-check found a protection missing"

# Stack-clash probes show only in functions with large frames, which the program may lack.
flags=(-fstack-protector-strong -fstack-clash-protection)
[ -z "$fortify_flag" ] || flags+=("$fortify_flag")
[ -z "$control_flow_flag" ] || flags+=("$control_flow_flag")
# shellcheck source=../support/compile_flags.sh
. "$(dirname "$0")/../support/compile_flags.sh"
every_source_compiled_with "$compile_commands" "${flags[@]}" || exit 1
echo "PASS"
