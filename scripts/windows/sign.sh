#!/usr/bin/env bash
# Signs a Windows program or installer in place (Authenticode, Debian's
# osslsigncode) when the build is given the maker's certificate; without one
# it leaves the file unsigned and says nothing.
# Environment:
#   TALIR_SIGN_CERT       the certificate (chain), PEM or DER (.crt, .pem, .spc)
#   TALIR_SIGN_KEY        its private key, PEM or DER
#   TALIR_SIGN_PASS_FILE  a file holding the key's password, if it has one
#   TALIR_SIGN_TIMESTAMP  a timestamp server's URL (RFC 3161), if wanted
# Usage: sign.sh FILE.exe
set -euo pipefail
file=$1
[ -n "${TALIR_SIGN_CERT:-}" ] || exit 0
[ -n "${TALIR_SIGN_KEY:-}" ] || { echo "sign: TALIR_SIGN_CERT without TALIR_SIGN_KEY" >&2; exit 1; }
options=(-certs "$TALIR_SIGN_CERT" -key "$TALIR_SIGN_KEY" -h sha256
         -n "ТАЛИР — подбор составных решеток" -i "https://talir.ru")
[ -z "${TALIR_SIGN_PASS_FILE:-}" ] || options+=(-readpass "$TALIR_SIGN_PASS_FILE")
[ -z "${TALIR_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$TALIR_SIGN_TIMESTAMP")
signed=$(mktemp "$file.signed.XXXXXX")
trap 'rm -f "$signed"' EXIT
# osslsigncode refuses to write over an existing file.
rm -f "$signed"
osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >/dev/null ||
    { echo "sign: osslsigncode could not sign $file" >&2; exit 1; }
mv "$signed" "$file"
