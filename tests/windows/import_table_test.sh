#!/usr/bin/env bash
# The DLLs tavolix.exe imports, as its import table names them: only KnownDLLs, which Windows
# takes from its system folder whatever lies beside the program, and COMCTL32, which the
# manifest binds to the system's common controls. Any other DLL is loaded at run time from the
# system folder alone.
#   import_table_test.sh OBJDUMP tavolix.exe
set -euo pipefail
objdump=$1
program=$2

allowed="advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll"

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "FAIL: no import table read from $program" >&2; exit 1; }
echo "imports: $(echo $imports)"
status=0
for dll in $imports; do
    case " $allowed " in
        *" $dll "*) ;;
        *) echo "FAIL: $program imports $dll, which Windows may load from the program's folder" >&2
           status=1 ;;
    esac
done
exit $status
