#!/usr/bin/env bash
# scripts/check-release refuses a release with any one fault that would make it differ from
# build to build, or break what it promises: each row plants one fault in a copy of a good
# release, and the check must fail on it, naming it. The good release itself must pass.
#
#   check_release_test.sh RELEASE UNSTRIPPED_PROGRAM
# RELEASE is a folder scripts/release wrote for the checkout's commit; UNSTRIPPED_PROGRAM the
# Linux program as linked, before it was stripped.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=$PWD/scripts/check-release
good=$(realpath "$1")
unstripped=$(realpath "$2")
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

linux=$(cd "$good" && echo tavolix-*-linux-x86_64.tar.gz)
windows=$(cd "$good" && echo tavolix-*-windows-x86_64.zip)
files=(bin/tavolix share/applications/tavolix.desktop share/icons/hicolor/32x32/apps/tavolix.png)
owned=(--owner=0 --group=0 --numeric-owner)
at_commit=(--mtime="@$SOURCE_DATE_EPOCH")

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The Linux archive unpacked into $unpacked, for a row to change.
unpack() {
    rm -rf "$unpacked"
    mkdir "$unpacked"
    tar -xzf "$good/$linux" -C "$unpacked"
}
# Packs $unpacked into the row's release with the tar options given.
pack() {
    (cd "$unpacked" && tar --create --format=gnu "$@") | gzip -9n >"$release/$linux"
}
pack_files() { pack "$@" "${files[@]}"; }
# The zip's tavolix.exe as Python's variable `program`, changed by the code given, written back
# dated as given (by default the commit's time).
rezip() {
    python3 - "$good/$windows" "$release/$windows" "$1" "${2:-$SOURCE_DATE_EPOCH}" <<'EOF'
import struct, sys, time, zipfile
good, planted, change, date = sys.argv[1:]
program = bytearray(zipfile.ZipFile(good).read("tavolix.exe"))
pe = struct.unpack_from("<I", program, 0x3C)[0]
exec(change)
member = zipfile.ZipInfo("tavolix.exe", time.gmtime(int(date))[:6])
with zipfile.ZipFile(planted, "w") as zip_file:
    zip_file.writestr(member, bytes(program))
EOF
}

plant() {
    case $1 in
        "owned by the builder") unpack; pack_files --owner=1000 --group=1000 "${at_commit[@]}" ;;
        "the files' own times") unpack; find "$unpacked" -type f -exec touch {} +
                                pack_files "${owned[@]}" ;;
        "entries out of order") unpack; pack "${owned[@]}" "${at_commit[@]}" "${files[2]}" \
                                    "${files[1]}" "${files[0]}" ;;
        "folders in the archive") unpack; pack --sort=name "${owned[@]}" "${at_commit[@]}" bin share ;;
        "a mode of the umask") unpack; chmod 0664 "$unpacked/${files[1]}"
                               pack_files "${owned[@]}" "${at_commit[@]}" ;;
        "gzip's name and time") zcat "$good/$linux" >"$release/tavolix.tar"
                                gzip -9 "$release/tavolix.tar"
                                mv "$release/tavolix.tar.gz" "$release/$linux" ;;
        "gzip's rsyncable stream") zcat "$good/$linux" | gzip -9n --rsyncable >"$release/$linux" ;;
        "tar records of one block") unpack
                                    pack_files --blocking-factor=1 "${owned[@]}" "${at_commit[@]}" ;;
        "an unstripped program") unpack; cp "$unstripped" "$unpacked/bin/tavolix"
                                 pack_files "${owned[@]}" "${at_commit[@]}" ;;
        "a run path") unpack; give_run_path "$unpacked/bin/tavolix"
                      pack_files "${owned[@]}" "${at_commit[@]}" ;;
        "an entry with the build's prefix") unpack
                      sed -i 's|^Exec=.*|Exec=/usr/local/bin/tavolix|' "$unpacked/${files[1]}"
                      pack_files "${owned[@]}" "${at_commit[@]}" ;;
        "the zip dated now") rezip "" "$(date +%s)" ;;
        "the link time in the program") rezip 'struct.pack_into("<I", program, pe + 8, 12345)' ;;
        "a console program") rezip 'struct.pack_into("<H", program, pe + 24 + 68, 3)' ;;
        "no address randomisation") rezip 'struct.pack_into("<H", program, pe + 24 + 70, 0x8120)' ;;
        "another program than the tested") rezip 'program[-1] ^= 1' ;;
        # The first digit made another, whatever it was (a "0" made "0" would change nothing).
        "a wrong checksum") sed -i '1{s/^0/1/;t;s/^./0/}' "$release/SHA256SUMS" ;;
        "a file beside the release") touch "$release/README" ;;
    esac
    case $1 in  # checksums of the planted files, but for the row that plants a wrong one
        "a wrong checksum") ;;
        *) (cd "$release" && sha256sum -- "$linux" "$windows") >"$release/SHA256SUMS" ;;
    esac
}

# Gives the program a run path, as a linker's -rpath would, without another build: the dynamic
# section's DT_DEBUG entry (unused by the program) becomes DT_RUNPATH naming an existing string.
give_run_path() {
    python3 - "$1" <<'EOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
phoff, = struct.unpack_from("<Q", data, 0x20)
phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
for index in range(phnum):
    kind, _, offset, _, _, size = struct.unpack_from("<IIQQQQ", data, phoff + index * phentsize)
    if kind == 2:  # PT_DYNAMIC
        for entry in range(offset, offset + size, 16):
            tag, = struct.unpack_from("<q", data, entry)
            if tag == 21:  # DT_DEBUG
                struct.pack_into("<qQ", data, entry, 29, 1)  # DT_RUNPATH
                open(path, "wb").write(data)
                sys.exit(0)
sys.exit("no DT_DEBUG entry to turn into a run path")
EOF
}

tested_exe=$scratch/tested.exe
python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("tavolix.exe"))' \
    "$good/$windows" >"$tested_exe"
"$check" "$good" --tested-exe "$tested_exe" </dev/null >"$scratch/good.log" 2>&1 ||
    { cat "$scratch/good.log"; fail "the good release does not pass"; }

while IFS='|' read -r fault expected; do
    release="$scratch/release"
    unpacked="$scratch/unpacked"
    rm -rf "$release"
    cp -r "$good" "$release"
    plant "$fault"
    tested=()
    [ "$fault" != "another program than the tested" ] ||
        tested=(--tested-exe "$tested_exe")
    if "$check" "$release" "${tested[@]}" </dev/null >"$scratch/log" 2>&1; then
        fail "$fault: the check passed"
    elif ! grep -q "^FAIL: .*$expected" "$scratch/log"; then
        cat "$scratch/log"
        fail "$fault: the check failed, but not with '$expected'"
    else
        echo "ok: $fault"
    fi
done <<'ROWS'
owned by the builder|owned by 0/0
the files' own times|owned by 0/0
entries out of order|in name order
folders in the archive|in name order
a mode of the umask|mode 644
gzip's name and time|gzip header
gzip's rsyncable stream|gzip -9n
tar records of one block|records
an unstripped program|is stripped
a run path|no run path
an entry with the build's prefix|starts ~/.local/bin/tavolix
the zip dated now|dated
the link time in the program|stamped with the commit's time
a console program|GUI program
no address randomisation|is hardened
another program than the tested|which the tests ran
a wrong checksum|SHA256SUMS lists
a file beside the release|nothing else
ROWS
exit $status
