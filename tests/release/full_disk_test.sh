#!/usr/bin/env bash
# scripts/release into a folder on a full disk fails and leaves the folder as it was: the earlier
# release there whole, the user's own file, nothing of the new release. The folder is a tmpfs
# half the release's size, which the earlier (small) release fits and the new one does not;
# mounting it needs root, as the test command has in CI: for anyone else the test is skipped.
#
#   full_disk_test.sh RELEASE
# RELEASE is a folder scripts/release wrote, whose size sets the tmpfs's.
set -euo pipefail
cd "$(dirname "$0")/../.."
good=$(realpath "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: only root can mount the small file system (the test command runs as root in CI)"
    exit 0
fi
# In a mount namespace of its own, where the system makes one: the small file system goes with the
# test's processes however the test ends, a kill outright too, not only through the cleanup.
if [ -z "${TAVOLIX_FULL_DISK_NAMESPACE:-}" ] && unshare --mount true 2>/dev/null; then
    TAVOLIX_FULL_DISK_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi
scratch=$(mktemp -d)
folder=$scratch/dist
mkdir "$folder"
cleanup() {
    if mountpoint -q "$folder"; then umount "$folder"; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

mount -t tmpfs -o "size=$(($(du -sk "$good" | cut -f1) / 2))k" tmpfs "$folder"
for name in tavolix-0.9-linux-x86_64.tar.gz tavolix-0.9-windows-x86_64.zip; do
    echo "earlier $name" >"$folder/$name"
done
(cd "$folder" && sha256sum -- tavolix-0.9-*) >"$folder/SHA256SUMS"
echo "the user's own" >"$folder/notes.txt"
listing() { (cd "$folder" && find . -mindepth 1 -printf '%P %s %m\n' | sort && sha256sum -- *); }
before=$(listing)

if scripts/release --dist "$folder" >"$scratch/log" 2>&1; then
    echo "FAIL: the release into a full folder succeeded" >&2
    exit 1
fi
if ! grep -q "No space left on device" "$scratch/log"; then
    cat "$scratch/log" >&2
    echo "FAIL: the release failed, but not for the full disk" >&2
    exit 1
fi
if [ "$(listing)" != "$before" ]; then
    diff <(echo "$before") <(listing) >&2 || true
    echo "FAIL: the release on a full disk changed the folder" >&2
    exit 1
fi
echo "ok: a full disk leaves the folder as it was"
