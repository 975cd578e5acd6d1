#!/usr/bin/env bash
# The installer script made into an installer around two stand-in
# programs, everything signed with a throwaway certificate made here and
# checked with osslsigncode verify: the programs, the installer, and the
# uninstaller as NSIS hands it over for signing. Without a certificate
# nothing is signed.
# Usage: test_installer.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
sign=$source_dir/scripts/windows/sign.sh

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=ТАЛИР проверка подписи" -utf8 \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" \
    2>"$work/openssl.log" || { cat "$work/openssl.log" >&2; fail "openssl"; }
printf 'int main(void) { return 0; }\n' >"$work/stand-in.c"
x86_64-w64-mingw32-gcc -O2 -o "$work/talir.exe" "$work/stand-in.c" || fail "mingw"
cp "$work/talir.exe" "$work/talir-calc.exe"
printf 'README\r\n' >"$work/README.txt"
convert -size 150x57 xc:white BMP3:"$work/header.bmp"
convert -size 164x314 xc:white BMP3:"$work/side.bmp"
convert -size 32x32 xc:white "$work/talir.ico"
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

# Unsigned without a certificate.
cp "$work/talir.exe" "$work/plain.exe"
env -u TALIR_SIGN_CERT "$sign" "$work/plain.exe"
cmp -s "$work/talir.exe" "$work/plain.exe" || fail "signed without a certificate"
! verify "$work/plain.exe" || fail "an unsigned program verifies"

export TALIR_SIGN_CERT=$work/cert.pem TALIR_SIGN_KEY=$work/key.pem
for program in talir.exe talir-calc.exe; do
    "$sign" "$work/$program"
    verify "$work/$program" || { cat "$work/verify.log" >&2; fail "$program not verified"; }
done

# NSIS hands the installer and the uninstaller to the signing script; the
# stand-in keeps a copy of each after signing it.
cat >"$work/sign-and-keep.sh" <<KEEP
#!/usr/bin/env bash
set -e
"$sign" "\$1"
cp "\$1" "$work/kept-\$(ls "$work" | grep -c '^kept-').exe"
KEEP
chmod +x "$work/sign-and-keep.sh"
sed -e "s|@PROJECT_VERSION@|1.0|g; s|@PROJECT_VERSION_MAJOR@|1|; s|@PROJECT_VERSION_MINOR@|0|" \
    -e "s|@TALIR_PRODUCT@|ТАЛИР|; s|@TALIR_VENDOR@|ТАЛИР|" \
    -e "s|@TALIR_MENU_ENTRY@|ТАЛИР — подбор составных решеток|" \
    -e "s|@TALIR_SETUP_FILE@|$work/talir-1.0-setup.exe|; s|@TALIR_SIGN@|$work/sign-and-keep.sh|g" \
    -e "s|@TALIR_ICON@|$work/talir.ico|g; s|@TALIR_HEADER_BMP@|$work/header.bmp|g" \
    -e "s|@TALIR_SIDE_BMP@|$work/side.bmp|g; s|@TALIR_EXE@|$work/talir.exe|" \
    -e "s|@TALIR_CALC_EXE@|$work/talir-calc.exe|; s|@TALIR_README@|$work/README.txt|" \
    -e "s|@TALIR_README_NAME@|README.txt|" \
    "$source_dir/resources/packaging/windows/talir.nsi.in" >"$work/talir.nsi"
! grep -n '@[A-Z_]*@' "$work/talir.nsi" || fail "a placeholder left in the script"
makensis -V2 -WX -INPUTCHARSET UTF8 "$work/talir.nsi" >"$work/makensis.log" 2>&1 ||
    { cat "$work/makensis.log" >&2; fail "makensis"; }
verify "$work/talir-1.0-setup.exe" || { cat "$work/verify.log" >&2; fail "the installer not verified"; }
kept=("$work"/kept-*.exe)
[ ${#kept[@]} -eq 2 ] || fail "signed by NSIS: ${#kept[@]} files, not the uninstaller and the installer"
for file in "${kept[@]}"; do
    verify "$file" || { cat "$work/verify.log" >&2; fail "$(basename "$file") not verified"; }
done
# The installer's file as it was signed last is the one written out.
cmp -s "$work/talir-1.0-setup.exe" "${kept[1]}" || cmp -s "$work/talir-1.0-setup.exe" "${kept[0]}" ||
    fail "the installer written is not the one signed"
echo "installer and uninstaller signed and verified"
