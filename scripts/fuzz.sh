#!/usr/bin/env bash
# Runs the libFuzzer targets for a given time in all, split between them,
# and fails on any crash, sanitizer report, leak, hang (an input taking over
# 10 s) or memory beyond the limit:
#   fuzz_calculators  the input path of the calculation windows
#   fuzz_openinglist  the list reader (CSV texts and workbooks)
#   fuzz_workbook     the workbook reader, its parts zipped from the fuzzer's bytes
#   fuzz_project      the project reader (.talir)
#   fuzz_numberreader the core's number reader against QLocale's, C and ru_RU
# Usage: scripts/fuzz.sh [build-dir] [seconds]
# Each corpus grows in <build-dir>/corpus-<target> from its seeds in
# tests/fuzz; a failing input is kept as <build-dir>/artifacts/<target>-crash-*
# (or timeout-*, leak-*, oom-*) and can be replayed with
#   <build-dir>/tests/fuzz/<target> <that file>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
mkdir -p "$build/artifacts"
status=0
run() {
    local target=$1 seeds=$2 time=$3 max_len=$4
    shift 4
    local fuzzer="$build/tests/fuzz/$target" corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    echo "Fuzzing $target for ${time} s ($fuzzer)"
    local result=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        "$fuzzer" "$corpus" "$seeds" \
        -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$@" \
        >"$build/$target.log" 2>&1 || result=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|stat::slowest_unit_time_sec)' \
        "$build/$target.log" || true
    if [ "$result" -ne 0 ]; then
        tail -n 60 "$build/$target.log" >&2
        echo "fuzz: $target FAILED (exit $result); the input is in $build/artifacts/" >&2
        status=1
    else
        echo "fuzz: $target passed, $(ls "$corpus" | wc -l) inputs in the corpus"
    fi
}
share=$(( (seconds + 4) / 5 ))
run fuzz_calculators tests/fuzz/corpus "$share" 256
run fuzz_openinglist tests/fuzz/corpus-list "$share" 16384
run fuzz_workbook tests/fuzz/corpus-workbook "$share" 65536 -dict=tests/fuzz/workbook.dict
run fuzz_project tests/fuzz/corpus-project "$share" 65536
run fuzz_numberreader tests/fuzz/corpus-numbers "$share" 128
exit "$status"
