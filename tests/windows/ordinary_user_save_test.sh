#!/usr/bin/env bash
# Saves as an ordinary user under Wine, where the rights on the folder and the image count (Wine
# maps them onto the Unix modes, and root may write anything): an image of the user's own in a
# folder that refuses new files is written in place, its new length taken first so that a full
# disk keeps it whole; a read-only image, a missing one or a disk without room for a new file are
# refused and keep what was there.
#
# The build's prefix is read through a folder only root may enter, with a space in its path, as
# from a checkout under /root: the user's prefix must not need to reach it.
#
#   ordinary_user_save_test.sh WINE WINESERVER WINEPREFIX PROBE.exe
#
# Needs root (to become the ordinary user and to mount the small file systems); exits 77, a
# skip, without it.
set -euo pipefail

wine=$1
wineserver=$2
root_prefix=$3
probe=$4
user=nobody

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root can become another user and mount a file system"
    exit 77
fi

# In namespaces of its own, where the system makes them: the small file systems and the user's
# Wine server (a daemon, outside the test's process tree) go with the test however it ends, at
# CTest's timeout too, not only through the cleanup.
if [ -z "${TAVOLIX_SAVE_TEST_NAMESPACES:-}" ] &&
    unshare --mount --pid --fork --kill-child --mount-proc true 2>/dev/null; then
    TAVOLIX_SAVE_TEST_NAMESPACES=1 exec unshare --mount --propagation private --pid --fork \
        --kill-child --mount-proc -- "$0" "$@"
fi

# Wine turns the Cyrillic names into Unix ones through the locale (as the starter does).
# shellcheck source=../../cmake/wine-utf8-locale.sh
. "$(dirname "$0")/../../cmake/wine-utf8-locale.sh"

scratch=$(mktemp -d)
scratch=$(realpath "$scratch")
chmod 755 "$scratch"
mounts=()
# From a folder the user may enter: Wine complains of any other on the standard error.
user_wine() {
    (cd "$scratch" && runuser -u "$user" -- env WINEPREFIX="$scratch/prefix" WINEARCH=win64 \
        WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe=' HOME="$scratch" "$@")
}
cleanup() {
    user_wine "$wineserver" -k 2>/dev/null || true
    user_wine "$wineserver" -w 2>/dev/null || true
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" || true
    done
    chmod -R u+w "$scratch" 2>/dev/null || true
    # Never into a mount left behind: one may be the build's own prefix.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

# Mounted read-only: nothing here writes to the build's prefix.
mount_view() {  # FOLDER MOUNT_POINT
    mkdir -p "$2"
    mount --bind -o ro "$1" "$2"
    mounts+=("$2")
}
mkdir -m 700 "$scratch/root only"
mount_view "$root_prefix" "$scratch/root only/with space/prefix"
root_prefix="$scratch/root only/with space/prefix"
# Started there too, as CTest starts it in such a build.
cd "$scratch/root only/with space"

# Wine runs only with a prefix of the user's own: the build's registry, and its drive C: shared,
# mounted into the user's prefix (a link to it would lead through the folders above the build,
# which the user may not enter). The build prefix's files hold its registry as its server wrote
# them out when it last ended, which the prefix's preparation makes sure of.
mkdir -p "$scratch/prefix/dosdevices" "$scratch/prefix/drive_c"
cp "$root_prefix"/{system,user,userdef}.reg "$root_prefix/.update-timestamp" "$scratch/prefix/"
ln -s ../drive_c "$scratch/prefix/dosdevices/c:"
ln -s / "$scratch/prefix/dosdevices/z:"
chown -R "$user" "$scratch/prefix"
mount_view "$root_prefix/drive_c" "$scratch/prefix/drive_c"
cp "$probe" "$scratch/probe.exe"
chmod 755 "$scratch/probe.exe"
# One server for all the saves, which boots the prefix and starts Wine's services once, with its
# first program, rather than for each save; neither may hold the test's output open.
user_wine "$wineserver" -p </dev/null >/dev/null 2>&1
user_wine "$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || fail "Wine did not start as $user"

windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# The probe's outcome for a save of the grid of CELL at PATH: "no error" or its message.
save() {
    local output
    if output=$(user_wine "$wine" "$scratch/probe.exe" --save "$1" 1 "$(windows_path "$2")" 2>&1); then
        echo "no error"
    else
        printf '%s' "${output%$'\r'}"
    fi
}

# Grids of each cell size saved where the user may do anything: the bytes to compare with.
mkdir "$scratch/reference"
chown "$user" "$scratch/reference"
for cell in 10 12 35; do
    outcome=$(save $cell "$scratch/reference/$cell.bmp")
    [ "$outcome" = "no error" ] || fail "reference image of $cell: $outcome"
done

cases=(
    # name | mount options of the folder, or none | folder's owner:mode | image's name | image's
    #   mode, or none | cell size | outcome: saved, refused or the exact message
    "own image, folder refusing new files|none|root:555|board.bmp|644|12|saved"
    "own image, the user's own folder|none|$user:755|board.bmp|644|12|saved"
    "own image named in Cyrillic, folder refusing new files|none|root:555|Доска.bmp|644|12|saved"
    "read-only image|none|root:555|board.bmp|444|12|refused"
    "no image|none|root:555|board.bmp|none|12|refused"
    "own image, folder refusing new files, disk too small|size=256k|root:555|board.bmp|644|35|Stream write error"
    # A second name elsewhere (a hard link someone may have planted) makes it someone's file too.
    "own image with a second name, folder refusing new files|none|root:555|board.bmp|644|12|refused"
    "own image, disk without room for a new file|size=1m,nr_inodes=2|root:777|board.bmp|644|12|refused"
)
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name options folder_rights image_name image_mode cell expected <<<"$entry"
    n=$((n + 1))
    folder="$scratch/case$n"
    mkdir "$folder"
    if [ "$options" != none ]; then
        mount -t tmpfs -o "$options" tmpfs "$folder"
        mounts+=("$folder")
    fi
    image="$folder/$image_name"
    if [ "$image_mode" != none ]; then
        cp "$scratch/reference/10.bmp" "$image"
        chown "$user" "$image"
        chmod "$image_mode" "$image"
        [[ "$name" != *"second name"* ]] || ln "$image" "$folder.second-name"
    fi
    chown "${folder_rights%:*}" "$folder"
    chmod "${folder_rights#*:}" "$folder"

    outcome=$(save "$cell" "$image")

    case "$expected" in
        saved)
            [ "$outcome" = "no error" ] || fail "$name: $outcome"
            cmp -s "$scratch/reference/$cell.bmp" "$image" || fail "$name: the image is not the new one"
            ;;
        refused)
            prefix="Cannot create file \"$(windows_path "$image")\". "
            [[ "$outcome" == "$prefix"* ]] || fail "$name: $outcome"
            ;;
        *)
            [ "$outcome" = "$expected" ] || fail "$name: $outcome, expected $expected"
            ;;
    esac
    if [ "$image_mode" = none ]; then
        [ -z "$(ls -A "$folder")" ] || fail "$name: left $(ls -A "$folder")"
    else
        [ "$(ls -A "$folder")" = "$image_name" ] || fail "$name: the folder holds $(ls -A "$folder")"
        # Written over or left alone, the image keeps its rights (a new file has its own).
        if [ "${folder_rights%:*}" != "$user" ]; then
            [ "$(stat -c %a "$image")" = "$image_mode" ] || fail "$name: the image's mode changed"
        fi
        if [ "$expected" != saved ]; then
            cmp -s "$scratch/reference/10.bmp" "$image" || fail "$name: the old image was changed"
        fi
        if [ -e "$folder.second-name" ]; then
            cmp -s "$scratch/reference/10.bmp" "$folder.second-name" ||
                fail "$name: the file under the second name was changed"
        fi
    fi
    echo "ok: $name"
done
echo PASS
