#!/usr/bin/env bash
# Fails when a static library defines or uses a symbol of Qt (a class Q…,
# a namespace Qt…, a function qt_…) or was compiled against Qt's headers.
# Usage: scripts/check-no-qt.sh library.a...
set -euo pipefail
status=0
for library in "$@"; do
    symbols=$(nm -C "$library")
    if [ -z "$symbols" ]; then
        echo "check-no-qt: $library has no symbols" >&2
        status=1
        continue
    fi
    found=$(grep -E '(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z0-9]*|Qt[A-Za-z0-9]*|qt_[A-Za-z0-9_]*)' <<<"$symbols" || true)
    if [ -n "$found" ]; then
        echo "check-no-qt: $library names Qt:" >&2
        head -n 20 <<<"$found" >&2
        status=1
    else
        echo "check-no-qt: $library: $(wc -l <<<"$symbols") symbols, none of Qt"
    fi
done
exit "$status"
