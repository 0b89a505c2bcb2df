#!/usr/bin/env bash
# The second line of defence against a planted DLL, on its own: a program that never restricts
# the DLL search at start loads oleacc through SystemLibrary from a folder where a DLL of that name
# lies beside it, and still gets the system's.
#
#   system_library_test.sh RUN_UNDER_WINE system_library_probe.exe planted_library.dll
set -euo pipefail

run_under_wine=$1
probe=$2
planted=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$probe" "$scratch/probe.exe"
cp "$planted" "$scratch/oleacc.dll"

loaded=$("$run_under_wine" "$scratch/probe.exe" oleacc.dll | tr -d '\r')
echo "loaded: $loaded"
status=0
# The system folder as Windows programs see it under Wine.
if [ "$(tr '[:upper:]' '[:lower:]' <<<"$loaded")" != 'c:\windows\system32\oleacc.dll' ]; then
    echo "FAIL: SystemLibrary loaded $loaded, not the system's oleacc.dll" >&2
    status=1
fi
# Wine runs its own build of a system DLL even where it found the file elsewhere, under that
# file's path: there the path above tells, on Windows also this mark of the planted code.
if [ -e "$scratch/oleacc.dll.loaded" ]; then
    echo "FAIL: the DLL planted beside the program ran" >&2
    status=1
fi
exit $status
