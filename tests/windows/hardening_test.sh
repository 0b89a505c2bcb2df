#!/usr/bin/env bash
# tavolix.exe hardened as Windows expects, read from the built file: the PE header's
# DllCharacteristics, the stack protector's runtime, the manifest's execution level, and the
# compile commands of every source for fortification, which leaves no trace in this program
# (none of its calls is one the headers fortify).
#   hardening_test.sh OBJDUMP OBJCOPY tavolix.exe compile_commands.json FORTIFY_FLAG
set -euo pipefail
objdump=$1
objcopy=$2
program=$3
compile_commands=$4
fortify_flag=$5

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

headers=$("$objdump" -p "$program")

# The flag names binutils prints under DllCharacteristics, one a line.
characteristics=$(echo "$headers" | sed -n '/^DllCharacteristics/,/^[^[:space:]]/{/^[[:space:]]/p}' |
                  tr -d '[:blank:]')
echo "DllCharacteristics: ${characteristics//$'\n'/ }"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT TERMINAL_SERVICE_AWARE; do
    grep -qx "$flag" <<<"$characteristics" || fail "$program lacks $flag"
done

# GCC's stack protector on MinGW: libssp's guard, seeded from CryptGenRandom at start, and its
# report on a smashed canary. Linked only when some function checks the canary.
imports=$(echo "$headers" | awk '/DLL Name:/ {dll = tolower($3)} dll == "advapi32.dll" && NF == 3 && $2 ~ /^[0-9]+$/ {print $3}')
grep -qx CryptGenRandom <<<"$imports" || fail "$program does not seed a stack guard (no ADVAPI32 CryptGenRandom)"
grep -aq "stack smashing detected" "$program" || fail "$program holds no stack protector"

# The execution level in the manifest that the resources embed.
resources=$(mktemp)
trap 'rm -f "$resources"' EXIT
"$objcopy" -O binary -j .rsrc "$program" "$resources"
grep -aq '<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">' "$resources" ||
    fail "$program's manifest has no trustInfo"
grep -aq '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' "$resources" ||
    fail "$program's manifest does not run it as the invoker"

# Every C and C++ source compiled with the stack protector and fortified.
# shellcheck source=../support/compile_flags.sh
. "$(dirname "$0")/../support/compile_flags.sh"
[ -n "$fortify_flag" ] || fail "the build is not fortified"
every_source_compiled_with "$compile_commands" -fstack-protector-strong "$fortify_flag" ||
    status=1
exit $status
