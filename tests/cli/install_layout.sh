#!/usr/bin/env bash
# `cmake --install` with a staging DESTDIR and a prefix puts the programs, their man pages
# (gzip-compressed, each the page in data/man), the copyright and changelog files, a desktop
# entry that desktop-file-validate accepts and the icon in every size under the prefix
# inside DESTDIR, and nothing outside it.
set -u
build="$(cd "$(dirname "$1")/../../.." && pwd)"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! DESTDIR="$stage" cmake --install "$build" --prefix /opt/znq >"$stage.log" 2>&1; then
  echo "FAIL cmake --install:"
  cat "$stage.log"
  rm -f "$stage.log"
  exit 1
fi
rm -f "$stage.log"
failed=0
expected=(bin/znq41-headless share/man/man1/znq41-headless.1.gz bin/znq41-passes
  share/man/man1/znq41-passes.1.gz share/doc/znq41/copyright share/doc/znq41/changelog.gz)
pages=(znq41-headless.1 znq41-passes.1)
if [[ -x "$build/src/hosts/sdl/znq41" ]]; then
  pages+=(znq41.1)
  expected+=(bin/znq41 share/man/man1/znq41.1.gz share/applications/znq41.desktop
    share/icons/hicolor/scalable/apps/znq41.svg)
  for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/znq41.png")
  done
fi
for file in "${expected[@]}"; do
  if [[ ! -s "$stage/opt/znq/$file" ]]; then
    echo "FAIL not installed: /opt/znq/$file"
    failed=1
  fi
done
source_dir="$(dirname "$0")/../.."
for page in "${pages[@]}"; do
  packed="$stage/opt/znq/share/man/man1/$page.gz"
  [[ -f "$packed" ]] || continue
  if ! zcat "$packed" | cmp -s - "$source_dir/data/man/$page"; then
    echo "FAIL $packed is not data/man/$page compressed"
    failed=1
  fi
done
outside=$(find "$stage" -type f ! -path "$stage/opt/znq/*")
if [[ -n "$outside" ]]; then
  echo "FAIL installed outside the prefix: $outside"
  failed=1
fi
desktop="$stage/opt/znq/share/applications/znq41.desktop"
if [[ -f "$desktop" ]]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || { echo "FAIL desktop-file-validate"; failed=1; }
  else
    echo "SKIP desktop-file-validate is not installed (scripts/install-deps installs it)"
  fi
fi
if command -v identify >/dev/null; then
  for size in 16 32 48 64 128 256; do
    png="$stage/opt/znq/share/icons/hicolor/${size}x${size}/apps/znq41.png"
    [[ -f "$png" ]] || continue
    got=$(identify -format '%wx%h' "$png")
    [[ "$got" == "${size}x${size}" ]] || { echo "FAIL icon $png is $got"; failed=1; }
  done
fi
[[ $failed -eq 0 ]] && echo "OK ${#expected[@]} files under the prefix"
exit $failed
