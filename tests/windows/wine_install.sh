#!/usr/bin/env bash
# The installer under Wine (WINEPREFIX, DISPLAY set by the caller): installs
# silently (/S), puts both programs, the Start menu entry and the
# uninstaller's registry entry in place; the installed talir-calc.exe
# calculates and the installed talir.exe walks through a calculation
# (gui_walk.sh); the silent uninstaller removes all of it again.
#
# Usage: wine_install.sh SETUP.EXE SHOTS-FOLDER
set -euo pipefail
setup=$1 shots=$2
here=$(cd "$(dirname "$0")" && pwd)
wine=$(command -v wine64 || command -v wine)
key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\talir'
folder="$WINEPREFIX/drive_c/Program Files/talir"
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ТАЛИР — подбор составных решеток.lnk"
fail() { echo "wine_install: $*" >&2; exit 1; }

"$wine" "$setup" /S || fail "the installer ended with status $?"
for f in talir.exe talir-calc.exe uninstall.exe README.txt; do
    [ -f "$folder/$f" ] || fail "$f is not installed in $folder"
done
[ -f "$entry" ] || fail "no Start menu entry $entry"
# The entry as regedit exports it (UTF-16), the letters exact.
registry() {
    local file
    file=$(mktemp --suffix=.reg)
    "$wine" regedit /E "$("$wine" winepath -w "$file" 2>/dev/null | tr -d '\r')" "$key" >/dev/null 2>&1 || true
    iconv -f UTF-16 -t UTF-8 "$file" 2>/dev/null | tr -d '\r'
    rm -f "$file"
}
entries=$(registry)
for value in '"DisplayName"="ТАЛИР — подбор составных решеток"' \
    '"UninstallString"="\"C:\\Program Files\\talir\\uninstall.exe\""' \
    '"QuietUninstallString"="\"C:\\Program Files\\talir\\uninstall.exe\" /S"' \
    '"DisplayIcon"="C:\\Program Files\\talir\\talir.exe,0"' '"DisplayVersion"="' '"Publisher"="ТАЛИР"'; do
    grep -qF "$value" <<<"$entries" || fail "the uninstall entry lacks $value: $entries"
done
echo "wine_install: installed, with the Start menu entry and the uninstall entry"

out=$("$wine" "$folder/talir-calc.exe" --locale ru_RU PTD5 2500 600 200 | tr -d '\r')
grep -qF "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт." <<<"$out" || fail "installed talir-calc.exe: $out"
"$here/gui_walk.sh" "$shots" installed- "$wine" "$folder/talir.exe"

"$wine" "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
for _ in $(seq 1 120); do
    [ ! -e "$folder" ] && [ -z "$(registry)" ] && break
    sleep 0.5
done
[ ! -e "$folder" ] || fail "$folder is still there after uninstalling: $(ls "$folder")"
[ ! -e "$entry" ] || fail "the Start menu entry is still there after uninstalling"
[ -z "$(registry)" ] || fail "the uninstall entry is still there"
echo "wine_install: uninstalled without a trace"
