#!/usr/bin/env bash
# In the real window under a virtual display, at a size that needs the linear filter
# (1280x960 for a 640x400 menu): the cursor at the menu blinks, and every frame of the blink
# is one of exactly two pictures, however the window draws them after the first (a copy of
# the part that changes only); and the window sleeps between blinks, with no key script or
# one that has ended, rather than waking every millisecond (which took 4 % of a core). The
# wake-ups are counted, not the processor time, which a sanitizer's build or a busy machine
# would change.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
window="$(dirname "$1")/../sdl/znq41"
start_x_display_or_skip "$window" 1920x1080 || exit 0
imagemagick_or_skip import || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_x_display' EXIT
failed=0
looks=30            # pictures taken once both phases were seen, some 2 s of blinking
most_wakes=400      # over the 4 s measured: some 50 for the blink, 4,000 waking every ms
measured_seconds=4  # within the 10 s that the cursor blinks for

picture_of() {  # picture_of ID: a digest of the window's pixels
  import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# shellcheck disable=SC2317  # called through x_poll
both_phases_seen() {
  seen[$(picture_of "$id")]=1
  ((${#seen[@]} >= 2))
}

wakes_of() {  # wakes_of PID: how often its threads have gone to sleep so far
  { cat /proc/"$1"/task/*/status 2>/dev/null || true; } |
    awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}

printf '' >"$work/empty.keys"
for script in none ended; do
  case $script in
    none) "$window" </dev/null 2>"$work/log" & ;;
    ended) "$window" --keys "$work/empty.keys" 2>"$work/log" & ;;
  esac
  pid=$!
  if ! id=$(mapped_window_of "$pid"); then
    echo "FAIL $script: $id"
    cat "$work/log"
    exit 1
  fi
  start_wakes=$(wakes_of "$pid")
  sleep "$measured_seconds"
  wakes=$(($(wakes_of "$pid") - start_wakes))
  if ((wakes > most_wakes)); then
    echo "FAIL $script: $wakes wake-ups in $measured_seconds s of blinking"
    failed=1
  fi
  declare -A seen=()
  if [[ $script == none ]]; then
    if ! x_poll both_phases_seen; then
      echo "FAIL the cursor does not blink: ${#seen[@]} picture(s) in $x_wait_seconds s"
      failed=1
    fi
    for _ in $(seq "$looks"); do seen[$(picture_of "$id")]=1; done
    if ((${#seen[@]} != 2)); then
      echo "FAIL the blink shows ${#seen[@]} different pictures, expected 2"
      failed=1
    fi
  fi
  kill "$pid"
  wait "$pid" || true
done
exit $failed
