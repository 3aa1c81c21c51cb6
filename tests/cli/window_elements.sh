#!/usr/bin/env bash
# --elements through the real window (under a virtual display) and the headless runner from
# the same clock start: the answers typed first, then a key script, give the same pictures
# pixel for pixel, and both name the object on standard error.
set -u
source "$(dirname "$0")/x_display.sh"
runner=$1
window="$(dirname "$runner")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0
imagemagick_or_skip compare || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_x_display' EXIT
mkdir "$work/headless" "$work/pictures"
failed=0
sets=tests/headless/elements/sets.tle
line="ISS (ZARYA): elements 1.3 days old"

printf '{snap answers}V\n\nQ{cycles 30}{snap quick}{stop}' >"$work/script.txt"
"$runner" --now 2008-09-21T20:00:00 --elements "$sets" --keys "$work/script.txt" \
  --out "$work/headless" >/dev/null 2>"$work/runner.log"
XDG_PICTURES_DIR="$work/pictures" timeout 120 "$window" --scale 1 --now 2008-09-21T20:00:00 \
  --elements "$sets" --keys "$work/script.txt" 2>"$work/window.log"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL the window ended with exit status $status, expected 0 at {stop}:"
  cat "$work/window.log"
  failed=1
fi
for log in runner window; do
  if ! grep -qxF "$line" "$work/$log.log"; then
    echo "FAIL the $log does not name the object on standard error:"
    cat "$work/$log.log"
    failed=1
  fi
done
same_snapshots "$work/headless" "$work/pictures" answers quick || failed=1
exit $failed
