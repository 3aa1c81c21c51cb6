#!/usr/bin/env bash
# One key script through the real window (under a virtual display) and the headless
# runner: a catch-up, Quick mode, orbit keys, the locate circle, Slow mode and four
# snapshots. The window plays it in real time but at the same points of the program, so
# every snapshot is the same picture, pixel for pixel, and {stop} ends both with status 0.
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

# A typed mission time of two days from the same clock start: its catch-up does not
# depend on the clock, its launch line only on the minute the run starts in.
printf '1\n\n\n\n\nM\n2\n0\n0\n\n\n{snap caught_up}q{cycles 30}{snap quick}{up}{up}{cycles 20}l{snap raised}s{snap slow}{stop}' \
  >"$work/script.txt"
"$runner" --now 2026-12-20T03:00:00 --keys "$work/script.txt" --out "$work/headless" >/dev/null
XDG_PICTURES_DIR="$work/pictures" timeout 120 "$window" --scale 1 --now 2026-12-20T03:00:00 \
  --keys "$work/script.txt" 2>"$work/log"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL the window ended with exit status $status, expected 0 at {stop}:"
  cat "$work/log"
  failed=1
fi
same_snapshots "$work/headless" "$work/pictures" caught_up quick raised slow || failed=1
exit $failed
