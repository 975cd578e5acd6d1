#!/usr/bin/env bash
# make windows: talir.exe and talir-calc.exe for 64-bit Windows, the
# installer talir-<version>-setup.exe and the portable zip
# talir-<version>-windows.zip, copied into the project folder.
#
# The cross toolkit (static Qt and libraries, scripts/windows/toolkit.sh) is
# built first when the cache has none for this recipe: about 35 minutes on
# two cores; then it is reused. The build itself is the CMake preset
# `windows` in build-windows/.
# Environment: JOBS (parallel jobs), TALIR_CACHE and QTSVG_SOURCE (toolkit.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
log() { printf 'windows: %s\n' "$*" >&2; }

started=$(date +%s)
TALIR_TOOLKIT=$(scripts/windows/toolkit.sh)
export TALIR_TOOLKIT
log "toolkit $TALIR_TOOLKIT ($(($(date +%s) - started)) s)"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "${JOBS:-$(nproc)}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
cp "build-windows/talir-$version-setup.exe" "build-windows/talir-$version-windows.zip" .
for f in build-windows/src/app/talir.exe build-windows/src/cli/talir-calc.exe \
    "talir-$version-setup.exe" "talir-$version-windows.zip"; do
    log "$(du -h "$f" | cut -f1)	$f"
done
log "done in $(($(date +%s) - started)) s"
