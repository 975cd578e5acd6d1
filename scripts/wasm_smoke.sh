#!/usr/bin/env bash
# Builds the core and the calculators for WebAssembly (WASI, Debian's clang
# with wasi-libc and libc++ for wasm32), runs worked examples of every type
# in the C and the Russian notation under node, and compares each line byte
# for byte with the native talir-calc --json. Prints the gzip size.
# Usage: scripts/wasm_smoke.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
calc="$build/src/cli/talir-calc"
out="$build/wasm"
mkdir -p "$out"
clang++-14 --target=wasm32-wasi --sysroot=/usr -isystem /usr/include/wasm32-wasi/c++/v1 \
    -std=c++20 -Os -flto -fno-exceptions -Wall -Wextra -Werror -Isrc \
    web/wasm/calc.cpp src/core/*.cpp src/calculators/*.cpp \
    -L/usr/lib/wasm32-wasi -Wl,--strip-all -o "$out/calc.wasm"
echo "calc.wasm: $(wc -c <"$out/calc.wasm") bytes, $(gzip -9c "$out/calc.wasm" | wc -c) bytes gzip"

# window sub A B Q: composite, not composite and invalid outcomes of every
# type, numbers in both notations, exponents, signs and blanks.
cases=(
    "PTD5 0 2500 600 200" "PTD5 0 1500 600 0" "PTD5 0 2500,5 600 200" "PTD5 0 2500.5 600 200"
    "PTD5 0 100000 100000 1000000" "PTD5 0 abc 600 200"
    "PTD6 0 3000 2500 500" "PTD6 0 1e4 700 −5" "PTD6set 0 3000 2500 0" "PTD6set 0 99 600 1"
    "PTL 0 2500 600 200" "PTL 0 4500,25 3300 1e3" "PTLW 0 9000 9000 1000000"
    "PTM 0 2500 600 200" "PTM 0 ' 3000 ' 800 50" "PTMW 0 2500 2500 200"
    "PTF 0 2500 600 200" "PTF 1 2500 600 200" "PTJ 0 5000 600 0" "PTJ 1 2500 1200,75 300"
    "PTLD 0 4029 305 1000" "PTLD 0 2030,5 305 0" "PTLD 0 2030.5 305 0" "PTLD 0 1500 305 0"
    "PTLD 0 99000 30 200"
)
status=0
compared=0
for notation in C ru_RU; do
    for line in "${cases[@]}"; do
        eval "set -- $line"
        window=$1 sub=$2 a=$3 b=$4 q=$5
        subflag=()
        [ "$sub" = 1 ] && subflag=(--sub)
        native=$("$calc" --json --locale "$notation" "${subflag[@]}" -- "$window" "$a" "$b" "$q")
        wasm=$(node --no-warnings web/wasm/run.cjs "$out/calc.wasm" \
            "$window" "$notation" "$sub" "$a" "$b" "$q")
        compared=$((compared + 1))
        if [ "$native" != "$wasm" ]; then
            echo "wasm: differs for $notation $line" >&2
            echo "  native: $native" >&2
            echo "  wasm:   $wasm" >&2
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "wasm: $compared results the same bytes as talir-calc --json"
exit "$status"
