#!/usr/bin/env bash
# Counts the instructions of the two start-ups of the benchmark (the tool up
# to its main window painted, and the minimal Qt window) under callgrind: a
# figure that other work on the machine does not move, unlike the times.
# Usage: scripts/bench_start_profile.sh [build-dir] [output-dir]
# The profiles stay in output-dir for callgrind_annotate --inclusive=yes.
# valgrind is a developer's tool, not a dependency: apt-get install valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/start-profile}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target bench_start_talir bench_start_minimal
mkdir -p "$out"
. scripts/private-xvfb.sh
start_private_xvfb
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-$([ -n "${DISPLAY:-}" ] && echo xcb || echo offscreen)}
declare -A total
for program in minimal talir; do
    rm -f "$out/$program".*
    valgrind --tool=callgrind --callgrind-out-file="$out/$program.%p" \
        "$build/bench/bench_start_$program" >/dev/null 2>"$out/$program.log"
    # Qt forks a helper early on; the profile of the program is the largest.
    profile=$(ls -S "$out/$program".[0-9]* | head -n1)
    mv "$profile" "$out/$program.callgrind"
    rm -f "$out/$program".[0-9]*
    total[$program]=$(sed -n 's/^summary: //p' "$out/$program.callgrind")
done
echo "Start-up instructions ($QT_QPA_PLATFORM platform, callgrind):"
printf '  %-20s %12d\n' "minimal Qt window" "${total[minimal]}" "talir, main window" "${total[talir]}"
awk -v t="${total[talir]}" -v m="${total[minimal]}" 'BEGIN { printf "  ratio talir / minimal: %.2f\n", t / m }'
echo "  profiles: $out/{minimal,talir}.callgrind"
