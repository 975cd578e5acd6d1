#!/usr/bin/env bash
# Builds the Windows cross toolkit from Debian's source packages: Qt (qtbase
# with Core, Gui, Widgets, PrintSupport; qtsvg) static for x86_64-w64-mingw32,
# zlib's minizip, libxlsxwriter and dxflib, all into one prefix outside the
# work tree. The prefix is named after the Qt version and a hash of this
# script and the toolchain file, so it is reused while both stay as they are
# and built anew when either changes. It is filled in a scratch folder and
# renamed when complete: a killed build leaves no half toolkit behind.
#
# Usage: scripts/windows/toolkit.sh        prints the prefix on standard output
# Environment:
#   TALIR_CACHE    where toolkits are kept (default ~/.cache/talir)
#   QTSVG_SOURCE   qtsvg-everywhere-src-<version>.tar.xz, used when
#                  `apt-get source qt6-svg` cannot fetch the source
#                  (default ../shared/third-party/ beside the work tree)
#   JOBS           parallel build jobs (default: number of cores)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
QT_VERSION=6.4.2
TRIPLE=x86_64-w64-mingw32
toolchain=$top/cmake/mingw-w64-x86_64.cmake
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)
cache=${TALIR_CACHE:-$HOME/.cache/talir}
prefix=$cache/mingw-$QT_VERSION-$recipe
jobs=${JOBS:-$(nproc)}
log() { printf 'toolkit: %s\n' "$*" >&2; }

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

SUDO=$([ "$(id -u)" -eq 0 ] || echo sudo)
packages="g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev ninja-build cmake
          dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools qt6-svg-dev perl python3"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    log "installing$missing"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
fi

# Source packages need deb-src entries; add them for the archive that is
# configured when there are none.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    log "adding deb-src entries for the configured archive"
    src=/etc/apt/sources.list.d/talir-deb-src.sources
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$src" ] || continue
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$tmp"
        echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${src%.sources}.list" || true
    fi
    $SUDO cp "$tmp" "$src"
    rm -f "$tmp"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

scratch=$cache/build-$recipe
stage=$cache/stage-$recipe
rm -rf "$scratch" "$stage"
mkdir -p "$scratch" "$stage"
cd "$scratch"
export TALIR_TOOLKIT=$stage
started=$(date +%s)

fetch() { # fetch SOURCE-PACKAGE: unpacks it here, prints its folder
    # The newest version first; an archive may list a version (a security
    # update) whose files it does not serve, then the next one is taken.
    local version
    if ! apt-get source -qq "$1" >&2; then
        for version in $(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -u -r -V); do
            log "apt-get source $1 failed; trying $1=$version"
            apt-get source -qq "$1=$version" >&2 && break
        done
    fi
    find . -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1
}

log "qtbase $QT_VERSION"
qtbase=$(fetch qt6-base qt6-base)
case "$qtbase" in *"$QT_VERSION"*) ;; *) log "qt6-base is not $QT_VERSION: $qtbase"; exit 1 ;; esac
mkdir qtbase-build
(cd qtbase-build && "../$qtbase/configure" -prefix "$stage" -static -release -xplatform win32-g++ \
    -qt-host-path /usr -nomake tests -nomake examples -no-opengl -no-dbus \
    -no-feature-network -no-feature-sql -no-feature-testlib -no-feature-tabletevent \
    -no-feature-vulkan -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
    -qt-doubleconversion -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2)
(cd qtbase-build && cmake --build . --parallel "$jobs" >&2 && cmake --install . >&2)
log "qtbase built in $(($(date +%s) - started)) s"

log "qtsvg $QT_VERSION"
svgsrc=""
if apt-get source -qq qt6-svg >&2 2>/dev/null; then
    svgsrc=$(find . -maxdepth 1 -mindepth 1 -type d -name 'qt6-svg*' | head -n 1)
else
    tarball=${QTSVG_SOURCE:-$top/../shared/third-party/qtsvg-everywhere-src-$QT_VERSION.tar.xz}
    [ -f "$tarball" ] || { log "apt-get source qt6-svg failed and QTSVG_SOURCE ($tarball) is missing"; exit 1; }
    log "apt-get source qt6-svg failed; using $tarball"
    tar -xf "$tarball"
    svgsrc=qtsvg-everywhere-src-$QT_VERSION
fi
mkdir qtsvg-build
(cd qtsvg-build && "$stage/bin/qt-configure-module" "../$svgsrc" -- -G Ninja >&2 &&
    cmake --build . --parallel "$jobs" >&2 && cmake --install . >&2)

cross_cmake() { # cross_cmake SOURCE BUILD [ARGS...]
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$build" --parallel "$jobs" >&2
    cmake --install "$build" >&2
}

log "minizip (zlib's contrib)"
zlib=$(fetch zlib zlib)
mkdir -p "$stage/include/minizip" "$stage/lib/pkgconfig"
(cd "$zlib/contrib/minizip" &&
    for f in ioapi unzip zip iowin32; do
        $TRIPLE-gcc-posix -O2 -c "$f.c" -o "$scratch/minizip-$f.o" -I. >&2
    done &&
    cp ioapi.h unzip.h zip.h iowin32.h crypt.h "$stage/include/minizip/")
$TRIPLE-gcc-ar-posix rcs "$stage/lib/libminizip.a" "$scratch"/minizip-*.o
cat >"$stage/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
Name: minizip
Description: zip and unzip of zlib's contrib
Version: 1.1
Requires.private: zlib
Libs: -L\${prefix}/lib -lminizip -lz
Cflags: -I\${prefix}/include/minizip
PC

log "libxlsxwriter"
xlsx=$(fetch libxlsxwriter libxlsxwriter)
cross_cmake "$xlsx" xlsx-build -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
cat >"$stage/lib/pkgconfig/xlsxwriter.pc" <<PC
prefix=$prefix
Name: libxlsxwriter
Description: writes XLSX files
Version: $(sed -n 's/^#define LXW_VERSION "\(.*\)"/\1/p' "$stage/include/xlsxwriter.h")
Libs: -L\${prefix}/lib -lxlsxwriter -lz
Cflags: -I\${prefix}/include
PC

log "dxflib"
dxf=$(fetch dxflib dxflib)
mkdir -p "$stage/include/dxflib" dxf-build
for f in "$dxf"/src/*.cpp; do
    $TRIPLE-g++-posix -O2 -c "$f" -o "dxf-build/$(basename "$f" .cpp).o" >&2
done
$TRIPLE-gcc-ar-posix rcs "$stage/lib/libdxflib.a" dxf-build/*.o
cp "$dxf"/src/*.h "$stage/include/dxflib/"
cat >"$stage/lib/pkgconfig/dxflib.pc" <<PC
prefix=$prefix
Name: dxflib
Description: reads and writes DXF files
Version: $(echo "$dxf" | sed 's/.*dxflib-//')
Libs: -L\${prefix}/lib -ldxflib
Cflags: -I\${prefix}/include/dxflib
PC

# Qt's qmake and CMake files name the prefix they were installed to: the
# toolkit is installed to the stage and moved, so point them at the prefix.
grep -rlI --null "$stage" "$stage" | xargs -0 -r sed -i "s|$stage|$prefix|g"
date -u +%FT%TZ >"$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
rm -rf "$scratch"
log "toolkit ready in $(($(date +%s) - started)) s: $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
