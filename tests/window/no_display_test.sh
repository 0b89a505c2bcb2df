#!/usr/bin/env bash
# Without a display the program says so plainly and how to run it on a virtual screen, instead of
# the toolkit's plugin error. The command it suggests is then run with a stand-in for xvfb-run,
# from a folder whose name the shell must be given quoted: the stand-in must receive the program's
# own path, and no platform but X's.
#
#   no_display_test.sh PROGRAM
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

folder="$scratch/o'brien's \"new\" \$HOME"
mkdir "$folder" "$scratch/bin"
program="$folder/tavolix"
cp "$1" "$program"
cat >"$scratch/bin/xvfb-run" <<'STAND_IN'
#!/bin/sh
printf '%s\0' "${QT_QPA_PLATFORM:-xcb}" "$@" >"$XVFB_RUN_RECORD"
STAND_IN
chmod +x "$scratch/bin/xvfb-run"

# A row: what it shows | the program's environment (env's options first; "@"
# stands for the scratch folder) | the message's first line after "tavolix: " (an extended
# regular expression).
rows=(
    "no display set|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|there is no display to show the window on \(DISPLAY is not set\)"
)

for row in "${rows[@]}"; do
    IFS='|' read -r name environment expected <<<"$row"
    read -r -a row_env <<<"${environment//@/$scratch}"
    status=0
    message=$(env "${row_env[@]}" "$program" 2>&1) || status=$?
    [ "$status" = 1 ] || fail "$name: exit status $status, expected 1: $message"
    grep -Eq "^tavolix: $expected\.\$" <<<"$message" || fail "$name: message: $message"

    command=$(sed -n 's/^Start it from a desktop session, or on a virtual screen: //p' <<<"$message")
    [ -n "$command" ] || fail "$name: no command suggested: $message"
    rm -f "$scratch/record"
    env "${row_env[@]}" PATH="$scratch/bin:$PATH" XVFB_RUN_RECORD="$scratch/record" \
        sh -c "$command" || fail "$name: the command suggested failed: $command"
    printf '%s\0' xcb -a "$program" | cmp -s - "$scratch/record" ||
        fail "$name: '$command' gave xvfb-run $(tr '\0' ' ' <"$scratch/record")"
    echo "$name: $(grep "^tavolix: " <<<"$message")"
    echo "    $command"
done
echo "PASS"
