#!/usr/bin/env bash
# Without a display, or with one named that it cannot reach, the program says so plainly, naming
# the display, and how to run it on a virtual screen, instead of the toolkit's plugin error and an
# abort. The command it suggests is then run with a stand-in for xvfb-run, from a folder whose name
# the shell must be given quoted: the stand-in must receive the program's own path, and no
# platform but X's.
#
#   no_display_test.sh PROGRAM QT_PLUGIN_FOLDER
set -euo pipefail

here=$(dirname "$0")
plugins=$2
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
: >"$scratch/no-cookies"
mkdir -m 700 "$scratch/runtime"
cat >"$scratch/bin/xvfb-run" <<'STAND_IN'
#!/bin/sh
printf '%s\0' "${QT_QPA_PLATFORM:-xcb}" "$@" >"$XVFB_RUN_RECORD"
STAND_IN
chmod +x "$scratch/bin/xvfb-run"

# A row: what it shows | how the program is started | its environment (env's options first; "@"
# stands for the scratch folder) | the message's first line after "tavolix: " (an extended
# regular expression).
#   no-server: in a network namespace of its own, where no abstract socket of another's X server
#     is seen, with an empty folder over /tmp/.X11-unix: no X display at all is reachable;
#   refusing: on a virtual screen of its own that admits only clients with its cookie, which the
#     program is not given.
rows=(
    "no display set|plain|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|there is no display to show the window on \(DISPLAY is not set\)"
    "an X display with no server|no-server|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:59|could not reach the display to show the window on \(DISPLAY=:59\)"
    "X after Wayland, neither reached|no-server|-u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland;xcb XDG_RUNTIME_DIR=@/runtime DISPLAY=:59|could not reach the display to show the window on \(QT_QPA_PLATFORM='wayland;xcb', DISPLAY=:59\)"
    "an X display refusing the program|refusing|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XAUTHORITY=@/no-cookies|could not reach the display to show the window on \(DISPLAY=:[0-9]+\)"
    "a Wayland display with no compositor|wayland|-u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none XDG_RUNTIME_DIR=@/runtime|could not reach the display to show the window on \(QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=none\)"
)

for row in "${rows[@]}"; do
    IFS='|' read -r name how environment expected <<<"$row"
    read -r -a row_env <<<"${environment//@/$scratch}"
    start=()
    case $how in
    no-server)
        if ! unshare --net --mount --map-root-user true 2>/dev/null; then
            echo "$name: skipped, this system makes no network and mount namespace"
            continue
        fi
        # shellcheck disable=SC2016 # the inner shell expands it
        start=(unshare --net --mount --map-root-user sh -c
               '{ [ ! -d /tmp/.X11-unix ] || mount -t tmpfs none /tmp/.X11-unix; } && exec "$@"' sh)
        ;;
    refusing)
        start=("$here/../support/with_virtual_screen.sh" --)
        ;;
    wayland)
        if ! compgen -G "$plugins/platforms/libqwayland*.so" >/dev/null; then
            echo "$name: skipped, Qt has no Wayland platform plugin in $plugins"
            continue
        fi
        ;;
    esac

    status=0
    message=$("${start[@]}" env "${row_env[@]}" "$program" 2>&1) || status=$?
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
