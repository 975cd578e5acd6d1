#!/usr/bin/env bash
# Start-up of the Windows program under Wine, from launch until its first
# window is painted, beside the smallest Qt window program built the same
# way (bench/start_minimal.cpp): the difference is the tool's own. Prints
# the median of RUNS runs of each, in a private Wine prefix on a private
# Xvfb with a window manager (or DISPLAY's server), after one warm-up run
# each. Without a window manager Wine waits about two seconds for every
# new window to be mapped, which would drown the difference.
#
# Usage: scripts/windows/bench-start.sh [RUNS]     (after make windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-9}
TALIR_TOOLKIT=$(scripts/windows/toolkit.sh)
export TALIR_TOOLKIT
cmake --build --preset windows --target bench_start_talir bench_start_minimal >/dev/null

WINEPREFIX=$(mktemp -d /tmp/talir-wine.XXXXXX)
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
wine=$(command -v wine64 || command -v wine)
cleanup() {
    wineserver -k 2>/dev/null || true
    stop_private_desktop
    rm -rf "$WINEPREFIX"
}
. scripts/private-xvfb.sh
start_private_desktop
trap cleanup EXIT
wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p # kept running between the runs, as on a desktop

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
measure() { # measure PROGRAM: milliseconds of each run, one a line
    "$wine" "$1" >/dev/null 2>&1 || true
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        "$wine" "$1" >/dev/null 2>&1
        t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000000))
    done
}
minimal=$(measure build-windows/bench/bench_start_minimal.exe | median)
talir=$(measure build-windows/bench/bench_start_talir.exe | median)
echo "start-up under Wine, median of $runs runs: minimal Qt window $minimal ms, talir.exe $talir ms" \
    "(+$((talir - minimal)) ms)"
