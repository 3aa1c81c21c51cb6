#!/usr/bin/env bash
# --elements https://... against a local TLS server whose certificate is self-signed, made
# here with openssl: refused as unverified, with one line and exit status 2, and nothing in
# the cache.
set -u
source "$(dirname "$0")/x_element_server.sh"
runner=$1
python_or_skip || exit 0
if ! command -v openssl >/dev/null; then
  echo "SKIP: openssl is not installed (scripts/install-deps installs it)"
  exit 0
fi
work=$(mktemp -d)
trap 'stop_element_server; rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
failed=0

if ! openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" \
  >"$work/openssl.log" 2>&1; then
  echo "FAIL openssl made no certificate:"
  cat "$work/openssl.log"
  exit 1
fi
start_element_server "$work" --cert "$work/cert.pem" --key "$work/key.pem" || exit 1

address="https://127.0.0.1:$element_server_port/sets.tle"
printf '{stop}' | timeout 60 "$runner" --elements "$address" >"$work/out" 2>"$work/err"
status=$?
expected="znq41-headless: --elements $address: cannot be fetched: its certificate cannot be verified ("
if [[ $status -ne 2 || -s "$work/out" || $(wc -l <"$work/err") -ne 1 ||
  "$(cat "$work/err")" != "$expected"*"); nothing was written" ]]; then
  echo "FAIL a self-signed certificate: exit status $status (expected 2), expected '$expected...':"
  cat "$work/out" "$work/err"
  failed=1
fi
if [[ -e "$XDG_CACHE_HOME" ]]; then
  echo "FAIL a refused address made the cache:"
  find "$XDG_CACHE_HOME"
  failed=1
fi
# The reason is the certificate itself, as the TLS library says it.
if ! grep -q 'self-signed certificate' "$work/err"; then
  echo "FAIL the refusal does not name the self-signed certificate:"
  cat "$work/err"
  failed=1
fi
exit $failed
