#!/usr/bin/env bash
# make windows-test: the Windows build under Wine, in a private Wine prefix
# (removed afterwards) on an X server with a window manager (a private Xvfb
# and openbox when DISPLAY is not set):
#   1. talir-calc.exe against the Linux talir-calc, case by case
#      (tests/windows/wine_calc.py);
#   2. talir.exe through one calculation, ЗАКАЗ and the sketch, ended with
#      "Выход" and "ДА" (tests/windows/gui_walk.sh);
#   3. the installer, silent, the installed programs, the uninstaller
#      (tests/windows/wine_install.sh).
# Screenshots of each step are kept in build-windows/wine-shots/.
#
# Each stage runs against a Wine server and Wine's own services (services,
# winedevice, plugplay...) started for it beforehand, whose output goes to
# wine.log beside the screenshots, and stopped after it. Without that, every
# program run on its own starts a server and the services, and tears them
# down a few seconds after it ends: the services' messages then land on the
# program's standard error, among them, now and then, winedevice.exe's page
# fault in ntoskrnl.exe when it is stopped halfway through starting, which
# is Wine's and none of ours. Every stage has a time limit.
#
# Usage: scripts/windows/wine-tests.sh [WINDOWS-BUILD [LINUX-BUILD]]
#        (defaults build-windows and build)
set -euo pipefail
cd "$(dirname "$0")/../.."
windows=${1:-build-windows}
linux=${2:-build}
shots=$windows/wine-shots
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
wine=$(command -v wine64 || command -v wine) || { echo "wine-tests: wine is not installed" >&2; exit 1; }

WINEPREFIX=$(mktemp -d /tmp/talir-wine.XXXXXX)
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No prompt to install Wine's Mono and Gecko into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The user's locale is Russian: Wine takes Windows' locale from it.
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
# The server stays up between the stage's program runs, until wine_down.
wine_up() {
    wineserver -p >>"$shots/wine.log" 2>&1
    timeout 120 "$wine" wineboot >>"$shots/wine.log" 2>&1
}
wine_down() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
cleanup() {
    wine_down
    stop_private_desktop
    rm -rf "$WINEPREFIX"
}
. scripts/private-xvfb.sh
start_private_desktop
trap cleanup EXIT
rm -rf "$shots"
mkdir -p "$shots"

# step NAME MINUTES COMMAND...: the command in a Wine of its own, within
# the time limit.
step() {
    local name=$1 limit=$2 start status=0
    shift 2
    start=$(date +%s)
    echo "wine-tests: $name"
    wine_up
    timeout --kill-after=10 "${limit}m" "$@" || status=$?
    wine_down
    if [ "$status" -ne 0 ]; then
        [ "$status" -eq 124 ] && echo "wine-tests: $name took more than $limit minutes" >&2
        echo "wine-tests: $name failed (status $status); Wine's own messages in $shots/wine.log" >&2
        exit 1
    fi
    echo "wine-tests: $name passed in $(($(date +%s) - start)) s"
}
echo "wine-tests: a new Wine prefix"
timeout 300 wineboot -i >>"$shots/wine.log" 2>&1
wine_down
step "talir-calc.exe against talir-calc" 30 \
    /usr/bin/python3 tests/windows/wine_calc.py "$linux/src/cli/talir-calc" "$windows/src/cli/talir-calc.exe"
step "talir.exe" 5 tests/windows/gui_walk.sh "$shots" wine- "$wine" "$windows/src/app/talir.exe"
step "the installer" 10 tests/windows/wine_install.sh "$windows/talir-$version-setup.exe" "$shots"
echo "wine-tests: all passed; screenshots in $shots"
