#!/usr/bin/env bash
# The installer "for me only" under Wine (WINEPREFIX, DISPLAY set by the
# caller): a silent install with /CurrentUser puts the programs into the
# user's programs folder and everything it registers under HKCU, the
# project type included; a project opened through its type (wine start, as
# Explorer's double-click) shows in ЗАКАЗ; the silent uninstaller removes
# the program and its registration and leaves the user's projects.
#
# Usage: wine_install_user.sh SETUP.EXE SHOTS-FOLDER
set -euo pipefail
setup=$1 shots=$2
wine=$(command -v wine64 || command -v wine)
mkdir -p "$shots"
fail() {
    echo "wine_install_user: $*" >&2
    import -window root "$shots/user-failed.png" 2>/dev/null || true
    exit 1
}
windows_user=$("$wine" cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
profile="$WINEPREFIX/drive_c/users/$windows_user"
folder="$profile/AppData/Local/Programs/talir"
uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\talir'
type_key='HKEY_CURRENT_USER\Software\Classes\talir.project'
machine_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\talir'
registry() {
    local file
    file=$(mktemp --suffix=.reg)
    "$wine" regedit /E "$("$wine" winepath -w "$file" 2>/dev/null | tr -d '\r')" "$1" >/dev/null 2>&1 || true
    iconv -f UTF-16 -t UTF-8 "$file" 2>/dev/null | tr -d '\r'
    rm -f "$file"
}

"$wine" "$setup" /S /CurrentUser || fail "the installer ended with status $?"
for f in talir.exe talir-calc.exe uninstall.exe README.txt; do
    [ -f "$folder/$f" ] || fail "$f is not installed in $folder"
done
[ -n "$(registry "$uninstall_key")" ] || fail "no uninstall entry under HKCU"
[ -z "$(registry "$machine_key")" ] || fail "an uninstall entry under HKLM"
types=$(registry "$type_key")
grep -qF '@="Проект ТАЛИР"' <<<"$types" || fail "the project type's name: $types"
grep -qF 'talir.exe\" \"%1\"' <<<"$types" || fail "the project type's command: $types"
echo "wine_install_user: installed for the user alone, the project type registered"

# A project of the user's, opened as Explorer opens it.
projects="$profile/AppData/Roaming/talir/talir/projects"
mkdir -p "$projects"
printf '{"format": "talir-project", "version": 1, "locale": "C", "header": {"object": "Школа"}, "openings": []}\n' \
    >"$projects/Школа.talir"
"$wine" start "$("$wine" winepath -w "$projects/Школа.talir" 2>/dev/null | tr -d '\r')" ||
    fail "wine start ended with status $?"
shown=
for _ in $(seq 1 300); do
    shown=$(xdotool search --onlyvisible --name 'ЗАКАЗ — Школа' 2>/dev/null | tail -n 1 || true)
    [ -n "$shown" ] && break
    sleep 0.1
done
[ -n "$shown" ] || fail "the project opened through its type is not shown in ЗАКАЗ"
import -window root "$shots/user-opened-project.png"
"$wine" taskkill /IM talir.exe /F >/dev/null 2>&1 || true

"$wine" "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 1 120); do
    [ ! -e "$folder" ] && [ -z "$(registry "$uninstall_key")" ] && break
    sleep 0.5
done
[ ! -e "$folder" ] || fail "$folder is still there after uninstalling"
[ -z "$(registry "$uninstall_key")" ] || fail "the uninstall entry is still there"
[ -z "$(registry "$type_key")" ] || fail "the project type is still registered"
[ -f "$projects/Школа.talir" ] || fail "uninstalling took the user's projects"
echo "wine_install_user: uninstalled, the projects left in place"
