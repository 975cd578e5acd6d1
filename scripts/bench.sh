#!/usr/bin/env bash
# Prints the tool's benchmark figures. Usage: scripts/bench.sh [build-dir]
# Start-up is measured on an X server: the one of DISPLAY, or a private Xvfb
# started for the run when there is none (offscreen without Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j "$(nproc)" --target talir_bench bench_orderlist bench_ordersheet bench_sketch bench_zakazsheet
. scripts/private-xvfb.sh
if [ -z "${DISPLAY:-}" ]; then
    start_private_xvfb
    if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
fi
# The fuzz corpora: the seeds and what `make fuzz` grew from them.
corpora=(tests/fuzz/corpus)
[ -d build-fuzz/corpus-fuzz_calculators ] && corpora+=(build-fuzz/corpus-fuzz_calculators)
"$build/bench/talir_bench" "${corpora[@]}"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_orderlist"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_zakazsheet"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_ordersheet"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_sketch"
scripts/bench_batch.sh "$build"
