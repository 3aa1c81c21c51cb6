#!/usr/bin/env bash
# Closing the window the way a window manager's close button does (WM_DELETE_WINDOW, sent
# by openbox on xdotool's request) ends the program with exit status 0 at any moment,
# start-up included: many closes, each a few milliseconds later than the one before.
set -u
source "$(dirname "$0")/x_display.sh"
window="$(dirname "$1")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0

closes=${ZNQ_CLOSES:-40}
failed=0
log=$(mktemp)
trap 'rm -f "$log"; stop_x_display' EXIT
for i in $(seq "$closes"); do
  "$window" >"$log" 2>&1 </dev/null &
  pid=$!
  # Find the window as soon as it is mapped and the window manager lists it (only then does
  # it pass the close on), then wait a little longer each time.
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [[ -n "$id" ]] && wmctrl -l 2>/dev/null | grep -q "^0x0*$(printf '%x' "$id") " && break
    id=
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  sleep "0.0$((i % 5))$((i % 7))"  # 0 to 46 ms
  [[ -n "$id" ]] && wmctrl -i -c "$id" 2>/dev/null
  for _ in $(seq 100); do  # up to 5 s
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
    echo "FAIL close $i: still running 5 s after the close"
    failed=1
    continue
  fi
  wait "$pid"
  status=$?
  if [[ $status -ne 0 ]] || grep -q 'X Error\|terminate\|ERROR' "$log"; then
    echo "FAIL close $i: exit status $status"
    cat "$log"
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "OK $closes closes, each with exit status 0"
exit $failed
