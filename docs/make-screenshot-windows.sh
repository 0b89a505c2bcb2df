#!/usr/bin/env bash
# Redraws docs/tavolix-window-windows.png: the Windows edition's window as it opens under Wine,
# taken on a virtual screen by its real-window test. Builds the Windows edition first.
#   docs/make-screenshot-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-windows >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; build/windows/run-under-wine --stop' EXIT
build/windows/run-under-wine --prepare
tests/windows/real_window_under_wine_test.sh build/windows/run-under-wine \
    build/windows/app/tavolix.exe "$scratch" >/dev/null
cp "$scratch/tavolix-window.png" docs/tavolix-window-windows.png
echo "docs/tavolix-window-windows.png"
