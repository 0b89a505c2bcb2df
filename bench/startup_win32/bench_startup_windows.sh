#!/usr/bin/env bash
# Start-up of tavolix.exe under Wine beside a bare Windows-API window with the same controls,
# also under Wine: median time from launch to the window being mapped, and peak memory of the
# program's process. Runs on a virtual screen of its own; prints the program's size too.
#
#   bench_startup_windows.sh STARTUP_PROBE RUN_UNDER_WINE TAVOLIX.exe BARE_WINDOW.exe [RUNS]
set -euo pipefail

probe=$1
run_under_wine=$2
tavolix=$(realpath "$3")
bare=$(realpath "$4")
runs=${5:-15}
case "$runs" in '' | *[!0-9]*) runs=15 ;; esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; "$run_under_wine" --stop' EXIT

# The probe starts a program by its path alone: one small starter for each.
for name in tavolix bare; do
    exe=$tavolix
    [ "$name" = bare ] && exe=$bare
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$run_under_wine" "$exe" >"$scratch/$name"
    chmod +x "$scratch/$name"
done

# Wine's server and services run before the first measured start, as they would on a desktop
# where Wine is in use; the desktop process then follows the virtual screen.
"$run_under_wine" --prepare

size=$(stat -c %s "$tavolix")
echo "tavolix.exe: $size bytes ($((size / 1024)) KiB), limit 2 MiB"
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$probe" "$runs" Tavolix "$scratch/tavolix" "Bare window" "$scratch/bare"
