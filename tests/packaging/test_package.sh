#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it and checks it the
# way a desktop and a user meet it: the menu entry and the metainfo by their
# validators, the project file's type by xdg-mime, the man page rendered by man, the unpacked talir-calc telling
# its version and running a worked example.
# Usage: test_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/talir_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single talir_*.deb in $work/out"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "talir_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "architecture $arch"
echo "package: $(basename "$deb")"

# Fields: section, maintainer, description, and the libraries it links as
# its only dependencies.
for field in Section Maintainer Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "empty $field"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libc6 libstdc++6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
# Loaded when the first workbook is written, not linked: named by hand.
grep -Eq '\blibxlsxwriter[0-9]+ \(>= [0-9]' <<<"$depends" || fail "Depends lacks libxlsxwriter"
# Qt's dialogs in Russian: its translation, the one dependency without a library.
grep -q '\bqt6-translations-l10n\b' <<<"$depends" || fail "Depends lacks qt6-translations-l10n"
while read -r dependency; do
    # A shared library's package, whatever its name (zlib1g ships libz.so.1).
    # Read the whole list first: grep -q would stop at the first match and,
    # under pipefail, dpkg's broken pipe would fail a package of many files.
    files=$(dpkg -L "$dependency" 2>/dev/null || true)
    grep -q '/lib[^/]*\.so\.[0-9]' <<<"$files" ||
        fail "Depends names a package without a shared library: $dependency"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -vx 'qt6-translations-l10n')

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/talir usr/bin/talir-calc \
            usr/share/applications/ru.talir.Talir.desktop \
            usr/share/mime/packages/ru.talir.Talir.xml \
            usr/share/icons/hicolor/scalable/apps/ru.talir.Talir.svg \
            usr/share/metainfo/ru.talir.Talir.metainfo.xml \
            usr/share/man/man1/talir-calc.1 usr/share/doc/talir/README.md; do
    [ -s "$root/$file" ] || fail "missing $file"
done
unexpected=$(cd "$root" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/' || true)
[ -z "$unexpected" ] || fail "files outside /usr/bin and /usr/share: $unexpected"

desktop-file-validate "$root/usr/share/applications/ru.talir.Talir.desktop" ||
    fail "desktop-file-validate"
grep -qx 'Exec=talir %f' "$root/usr/share/applications/ru.talir.Talir.desktop" || fail "Exec"
grep -qx 'MimeType=application/x-talir-project;' "$root/usr/share/applications/ru.talir.Talir.desktop" ||
    fail "MimeType"

# The project file's type as a desktop sees it once the package is in place:
# its files in a private data folder, the databases updated as Debian's
# triggers update them, and xdg-mime asked about a project.
data="$work/xdg"
mkdir -p "$data/mime/packages" "$data/applications"
cp "$root/usr/share/mime/packages/ru.talir.Talir.xml" "$data/mime/packages/"
cp "$root/usr/share/applications/ru.talir.Talir.desktop" "$data/applications/"
update-mime-database "$data/mime" || fail "update-mime-database"
update-desktop-database "$data/applications" || fail "update-desktop-database"
printf '{"format": "talir-project"}\n' >"$work/Объект 1.talir"
desktop() { env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$data" \
    XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config" "$@"; }
type=$(desktop xdg-mime query filetype "$work/Объект 1.talir")
[ "$type" = application/x-talir-project ] || fail "xdg-mime query filetype: $type"
described=$(desktop env LC_ALL=C.UTF-8 mimetype --describe --brief "$work/Объект 1.talir")
[ "$described" = "Проект ТАЛИР" ] || fail "the type's comment: $described"
handler=$(desktop xdg-mime query default application/x-talir-project)
[ "$handler" = ru.talir.Talir.desktop ] || fail "xdg-mime query default: $handler"
appstreamcli validate --no-net "$root/usr/share/metainfo/ru.talir.Talir.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" \
    "$root/usr/share/metainfo/ru.talir.Talir.metainfo.xml" || fail "metainfo release $version"

page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/talir-calc.1" 2>"$work/man.err" | sed "s/.\x08//g")
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man reports problems"; }
for words in "ОБЗОР" "talir-calc \[--json\]" "--version" "PTD5 PTD6" "ТАЛИР" "Windows-1251"; do
    grep -q -e "$words" <<<"$page" || fail "man page lacks '$words'"
done

calc="$root/usr/bin/talir-calc"
[ "$("$calc" --version)" = "talir-calc $version" ] || fail "talir-calc --version: $("$calc" --version)"
output=$("$calc" --locale en_US PTD5 2500 600 200)
grep -qx 'Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.' <<<"$output" || fail "worked example: $output"
grep -qx 'Fc.c.общ= 0.6692' <<<"$output" || fail "worked example: $output"
# A workbook: libxlsxwriter is loaded only when the first one is written.
printf 'mark,window,A,B,Q\nD5,PTD5,2500,600,200\n' >"$work/openings.csv"
"$calc" --locale en_US --batch "$work/openings.csv" -o "$work/order.xlsx" ||
    fail "talir-calc --batch to XLSX"
/usr/bin/python3 - "$work/order.xlsx" <<'EOF' || fail "the XLSX order read back"
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
assert book.sheetnames == ["Проемы", "Заказ"], book.sheetnames
order = list(book["Заказ"].iter_rows(values_only=True))
assert order[1][:2] == ("ТАЛИР ПТ-Д5 1223x600", 2), order
EOF
echo "package checked: $(cd "$root" && find . -type f | wc -l) files"
