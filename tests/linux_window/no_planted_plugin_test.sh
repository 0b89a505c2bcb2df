#!/usr/bin/env bash
# No plugin of anyone else's loads into the program: Qt's plugins come from Qt's own plugin folder
# and from the folders the user names in QT_PLUGIN_PATH, never from the program's folder, and a
# qt.conf beside the program (which could name another plugin folder) is not read; nor from the
# working folder, which Qt takes instead where it finds no program file of its own. Each row copies
# the program into a folder of its own, plants a plugin of one kind Qt loads (each leaves
# "<its path>.loaded" once loaded, and makes nothing, so Qt goes on with its own), starts the
# program on a virtual screen until its window shows and checks whether the plant was loaded.
# REMOVAL is a library preloaded to remove the program's file the moment Qt reads its path;
# QT_PLUGINS is Qt's own plugin folder.
#
#   no_planted_plugin_test.sh PROGRAM ICON_ENGINE PLATFORM_THEME INPUT_CONTEXT PLATFORM REMOVAL \
#       QT_PLUGINS
set -euo pipefail

program=$(realpath "$1")
declare -A plants=(
    [icon-engine]=$(realpath "$2") [platform-theme]=$(realpath "$3")
    [input-context]=$(realpath "$4") [platform]=$(realpath "$5"))
removal=$(realpath "$6")
qt_plugins=$(realpath "$7")

# shellcheck source=../support/real_window_helpers.sh
. "$(dirname "$0")/../support/real_window_helpers.sh"
on_virtual_screen "$0" "$@"

make_scratch

# Each plant answers to a key that this system's Qt has no plugin for, or it would lose to Qt's
# own: "png" for the icon engine Qt asks for when it makes the window's icon from a PNG file;
# "generic" for the platform theme Qt asks for on every desktop once no theme plugin for the
# desktop's own was found (none is, with no desktop named); "planted" for the input method the
# user chose (QT_IM_MODULE) and this system lacks. The platform plugin is "xcb", the one the
# program needs here: a qt.conf that names another plugin folder makes Qt take it from there.
#
# A legacy name of the program's folder: "Картинки" in KOI8-R, as old archives and disks carry
# it, not UTF-8. Qt reads file names as UTF-8, each stray byte as U+FFFD, so it finds no program
# file there (and would take the working folder), or finds one in the folder whose UTF-8 name
# reads the same: its "twin", which anyone able to write beside the program's folder could make.
legacy=$(printf '\353\301\322\324\311\316\313\311')
twin=$(printf '\357\277\275%.0s' {1..8})

# A row: what it plants (beside the program unless it says) | the program's folder | the plant |
# where it is planted | a qt.conf beside the program, naming the folder "elsewhere" for plugins (-
# for none) | the environment | whether the plant loads | a folder that holds another file named
# "tavolix" (none if left out). Folders are inside the row's own, which is the working folder;
# "@" in the environment stands for it.
rows=(
    "icon engine|bin|icon-engine|bin/iconengines|-||no"
    "platform theme|bin|platform-theme|bin/platformthemes|-||no"
    "input method|bin|input-context|bin/platforminputcontexts|-|QT_IM_MODULE=planted|no"
    "icon engine, ':' in the folder's name|b:in|icon-engine|b:in/iconengines|-||no"
    "platform plugin through qt.conf|bin|platform|elsewhere/platforms|qt.conf||no"
    "platform plugin through qt6.conf|bin|platform|elsewhere/platforms|qt6.conf||no"
    "icon engine in QT_PLUGIN_PATH|bin|icon-engine|user/iconengines|-|QT_PLUGIN_PATH=@/user|yes"
    "program's folder in QT_PLUGIN_PATH|bin|icon-engine|bin/iconengines|-|QT_PLUGIN_PATH=@/bin|yes"
    "icon engine in the working folder, legacy name|$legacy|icon-engine|iconengines|-||no"
    "icon engine in the twin, legacy name|$legacy|icon-engine|$twin/iconengines|-||no|$twin"
    "working folder named, legacy name|$legacy|icon-engine|iconengines|-|QT_PLUGIN_PATH=@|yes"
)

# Starts the program from the working folder given, with the settings given, and waits until its
# window shows or it ends; "shown" or "ended" in $outcome.
#   run_program PROGRAM WORKING_FOLDER [VARIABLE=VALUE...]
run_program() {
    local program=$1 working_folder=$2
    shift 2
    park_pointer
    env -C "$working_folder" -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_IM_MODULE \
        -u QT_PLUGIN_PATH -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION \
        -u XDG_SESSION_TYPE -u WAYLAND_DISPLAY -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        "$@" "$program" >"$scratch/output" 2>&1 &
    app_pid=$!
    outcome=
    for _ in $(seq 300); do
        if [ -n "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true)" ]; then
            outcome=shown
            break
        fi
        kill -0 "$app_pid" 2>/dev/null || {
            outcome=ended
            break
        }
        sleep 0.1
    done
    stop_program
    [ -n "$outcome" ] || fail "the program neither showed its window nor ended"
}

for row in "${rows[@]}"; do
    IFS='|' read -r name folder plant planted_in conf row_env expected decoy <<<"$row"
    here="$scratch/row"
    rm -rf "$here"
    mkdir -p "$here/$folder" "$here/$planted_in"
    cp "$program" "$here/$folder/tavolix"
    cp "${plants[$plant]}" "$here/$planted_in/libplanted.so"
    if [ "$conf" != - ]; then
        printf '[Paths]\nPlugins=%s\n' "$here/elsewhere" >"$here/$folder/$conf"
    fi
    if [ -n "$decoy" ]; then
        cp "$program" "$here/$decoy/tavolix"
    fi
    row_env=${row_env//@/$here}
    run_program "$here/$folder/tavolix" "$here" ${row_env:+"$row_env"}
    loaded=no
    [ ! -e "$here/$planted_in/libplanted.so.loaded" ] || loaded=yes
    echo "$name: loaded $loaded, the program's window $outcome"
    if [ "$loaded" != "$expected" ]; then
        fail "$name: loaded $loaded, expected $expected; the program said: $(cat "$scratch/output")"
    fi
    [ "$outcome" = shown ] || fail "$name: no window; the program said: $(cat "$scratch/output")"
done

# The twin may be a link, made by anyone able to write beside the program's folder (a sticky
# folder such as /tmp lets them make it, though not replace the program): Qt reads the program's
# path back through the twin and takes the folder the link leads to, which holds another
# "tavolix" and a plant.
here="$scratch/linked-twin"
mkdir -p "$here/$legacy" "$here/elsewhere/iconengines"
cp "$program" "$here/$legacy/tavolix"
cp "$program" "$here/elsewhere/tavolix"
cp "${plants[icon-engine]}" "$here/elsewhere/iconengines/libplanted.so"
ln -s elsewhere "$here/$twin"
run_program "$here/$legacy/tavolix" "$here"
loaded=no
[ ! -e "$here/elsewhere/iconengines/libplanted.so.loaded" ] || loaded=yes
echo "icon engine where the twin links to, legacy name: loaded $loaded, the window $outcome"
[ "$loaded" = no ] ||
    fail "icon engine where the twin links to, legacy name: loaded from $here/elsewhere"
[ "$outcome" = shown ] ||
    fail "the twin a link, legacy name: no window; the program said: $(cat "$scratch/output")"

# The variable that hands the program's file down to its copy, set by whoever starts the program
# and naming some other file it holds open: the program is then no copy, and Qt's search of the
# program's folder, or of the twin of a legacy one, must still find nothing. Each case: the
# program's folder | where the plant is (inside the case's own folder).
for case in "bin|bin/iconengines" "$legacy|$twin/iconengines"; do
    IFS='|' read -r folder planted_in <<<"$case"
    here="$scratch/handed-down"
    rm -rf "$here"
    mkdir -p "$here/$folder" "$here/$planted_in" "$here/other"
    cp "$program" "$here/$folder/tavolix"
    cp "$program" "$here/${planted_in%/*}/tavolix"
    cp "${plants[icon-engine]}" "$here/$planted_in/libplanted.so"
    : >"$here/other/tavolix"
    exec {other}<"$here/other/tavolix"
    run_program "$here/$folder/tavolix" "$here" \
        TAVOLIX_PROGRAM_FILE="$other:$(stat -c %d:%i "$here/other/tavolix")"
    exec {other}<&-
    echo "another file handed down, plant in $planted_in: the program's window $outcome"
    [ ! -e "$here/$planted_in/libplanted.so.loaded" ] ||
        fail "another file handed down: loaded from $planted_in; it said: $(cat "$scratch/output")"
done

# The same with a racer flipping the link between two such folders as the program starts, so that
# whatever the program might foresee of Qt's reading is wrong by the time Qt reads: no start of
# twenty loads either plant.
here="$scratch/raced-twin"
mkdir -p "$here/$legacy"
cp "$program" "$here/$legacy/tavolix"
for elsewhere in one two; do
    mkdir -p "$here/$elsewhere/iconengines"
    cp "$program" "$here/$elsewhere/tavolix"
    cp "${plants[icon-engine]}" "$here/$elsewhere/iconengines/libplanted.so"
done
python3 -c '
import os, sys
twin, flipping = sys.argv[1], sys.argv[1] + ".flip"
while True:
    for target in ("one", "two"):
        os.symlink(target, flipping)
        os.replace(flipping, twin)' "$here/$twin" &
racer=$!
trap 'kill "$racer" 2>/dev/null || true; stop_program; rm -rf "$scratch"' EXIT
for start in $(seq 20); do
    run_program "$here/$legacy/tavolix" "$here"
    loaded=$(cd "$here" && find one two -name '*.loaded' | paste -sd ' ')
    [ -z "$loaded" ] || fail "the twin flipped, start $start: loaded $loaded"
    [ "$outcome" = shown ] ||
        fail "the twin flipped, start $start: no window; the program said: $(cat "$scratch/output")"
done
kill "$racer"
wait "$racer" 2>/dev/null || true
echo "icon engines where a flipping twin links to, legacy name: 20 starts, loaded none"

# Where the program cannot tell its own folder, Qt takes one from the program's name or the
# working folder: here its file is removed as it starts, from a working folder holding a plant.
# The program must end before Qt looks anywhere.
here="$scratch/removed"
mkdir -p "$here/bin" "$here/work/iconengines"
cp "$program" "$here/bin/tavolix"
cp "${plants[icon-engine]}" "$here/work/iconengines/libplanted.so"
(cd "$here/work" && exec timeout 30 python3 -c '
import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.unlink(sys.argv[1])
os.execve(fd, ["tavolix"], os.environ)' "$here/bin/tavolix") >"$scratch/output" 2>&1 &
app_pid=$!
wait "$app_pid" && status=0 || status=$?
app_pid=
[ ! -e "$here/work/iconengines/libplanted.so.loaded" ] ||
    fail "the program's file removed: the plant in the working folder was loaded"
[ "$status" -eq 1 ] ||
    fail "the program's file removed: status $status, not 1; it said: $(cat "$scratch/output")"
echo "program's file removed: loaded no, the program ended with status 1"

# The program's file removed after the program's own look at its path but before Qt's (an
# updater, a user deleting a download as it opens): Qt then finds no program file and would take
# the working folder, which holds a plant of each kind Qt loads by itself. The preloaded library
# removes the file at the instant QApplication reads the path; the program started before that
# instant, so it goes on, with none of them.
here="$scratch/raced"
mkdir -p "$here/bin" "$here/work/iconengines" "$here/work/platformthemes" \
    "$here/work/platforminputcontexts"
cp "$program" "$here/bin/tavolix"
cp "${plants[icon-engine]}" "$here/work/iconengines/libplanted.so"
cp "${plants[platform-theme]}" "$here/work/platformthemes/libplanted.so"
cp "${plants[input-context]}" "$here/work/platforminputcontexts/libplanted.so"
# A preloaded library comes before the address sanitizer's runtime, which would refuse that.
run_program "$here/bin/tavolix" "$here/work" QT_IM_MODULE=planted LD_PRELOAD="$removal" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
[ -e "$here/bin/tavolix.removed" ] && [ ! -e "$here/bin/tavolix" ] ||
    fail "removed as Qt reads its path: the program's file was not removed there"
loaded=$(cd "$here/work" && find . -name '*.loaded' | sort | paste -sd ' ')
echo "program's file removed as Qt reads its path: loaded ${loaded:-none}, the window $outcome"
[ -z "$loaded" ] || fail "removed as Qt reads its path: loaded $loaded from the working folder"
[ "$outcome" = shown ] ||
    fail "removed as Qt reads its path: no window; the program said: $(cat "$scratch/output")"

# Started from Qt's own plugin folder, the working folder it keeps out is the one Qt must keep.
run_program "$program" "$qt_plugins"
echo "started from Qt's plugin folder: the window $outcome"
[ "$outcome" = shown ] ||
    fail "started from Qt's plugin folder: no window; the program said: $(cat "$scratch/output")"
echo "PASS"
