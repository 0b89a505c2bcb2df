#!/usr/bin/env bash
# The probe program, copied into folders with Cyrillic names and into one whose path is longer
# than 260 characters, run there under Wine: it must report its own full path and write the
# default grid beside itself under its name with ".bmp". Each time for every locale a caller may
# have: Wine needs a UTF-8 one for the Cyrillic names, and the starter sees to it.
#
#   program_folder_test.sh RUN_UNDER_WINE PROBE.exe
set -euo pipefail

run_under_wine=$1
probe=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch=$(realpath "$scratch")

# The path as Windows programs see it under Wine: the Linux root is drive Z:.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# The reference image: the probe run from a plain folder.
mkdir "$scratch/plain"
cp "$probe" "$scratch/plain/probe.exe"
"$run_under_wine" "$scratch/plain/probe.exe" >/dev/null
reference="$scratch/plain/probe.bmp"
[ "$(stat -c %s "$reference")" = $((54 + 211 * 211 * 4)) ] || fail "reference image size"

long="$scratch/my.tools/$(printf 'd%.0s' {1..100})/$(printf 'e%.0s' {1..100})/$(printf 'f%.0s' {1..100})"
cases=(
    # folder | program | image
    "$scratch/Поля и сетки|probe.exe|probe.bmp"
    "$scratch/Поля и сетки|Доска.exe|Доска.bmp"
    "$long|probe.exe|probe.bmp"
    "$long/Ёлка|a.b.exe|a.b.bmp"
)
locales=(
    # what the caller's environment has, as arguments of env
    ""
    "-u LANG -u LC_ALL -u LC_CTYPE"
    "LC_ALL=C LANG=C.UTF-8"
    "-u LC_ALL LC_CTYPE=POSIX LANG=C.UTF-8"
    "-u LC_ALL -u LC_CTYPE LANG=xx_XX.UTF-8"
)
for locale in "${locales[@]}"; do
    read -ra caller <<<"$locale"
    for entry in "${cases[@]}"; do
        IFS='|' read -r folder program image <<<"$entry"
        mkdir -p "$folder"
        cp "$probe" "$folder/$program"
        rm -f "$folder/$image"
        length=$(windows_path "$folder/$program" | wc -m)

        output=$(env "${caller[@]}" "$run_under_wine" "$folder/$program") ||
            fail "$program in $folder, locale '$locale': exit status $?"
        expected=$(printf '%s\r\n%s\r' "$(windows_path "$folder/$program")" \
            "$(windows_path "$folder/$image")")
        [ "$output" = "$expected" ] || fail "$program, locale '$locale', reported:
$output
expected:
$expected"
        cmp -s "$reference" "$folder/$image" || fail "no grid image $image beside $folder/$program"
        echo "ok: $program, path of $length characters, locale '$locale'"
    done
done
echo PASS
