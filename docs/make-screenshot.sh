#!/usr/bin/env bash
# Redraws docs/tavolix-window.png: the window as it opens, taken on a virtual screen by the
# real-window test. Builds the release program first unless the path of a built one is given.
#   docs/make-screenshot.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-}
if [ -z "$program" ]; then
    scripts/ensure-packages linux-tests
    cmake --preset release
    cmake --build --preset release --target tavolix
    program=build/release/app/tavolix
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tests/linux_window/real_window_test.sh "$program" "$scratch" >/dev/null
cp "$scratch/tavolix-window.png" docs/tavolix-window.png
echo "docs/tavolix-window.png"
