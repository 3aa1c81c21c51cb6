#!/usr/bin/env bash
# Closing the window the way a window manager's close button does (WM_DELETE_WINDOW, sent
# by openbox on xdotool's request) ends the program with exit status 0 at any moment,
# start-up included: many closes, each a few milliseconds later than the one before.
# Each failure says which step failed: the window never mapped, the close could not be
# sent, or the program outlived the close.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
window="$(dirname "$1")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0

closes=${ZNQ_CLOSES:-40}
close_grace_s=10  # from the close to the program's end, on a loaded machine
failed=0
log=$(mktemp)
trap 'rm -f "$log"; stop_x_display' EXIT

# Ends process $1 for good after a failed step, and prints the program's output.
give_up() {
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  sed 's/^/  | /' "$log"
  failed=1
}

for i in $(seq "$closes"); do
  "$window" >"$log" 2>&1 </dev/null &
  pid=$!
  if ! id=$(mapped_window_of "$pid"); then
    echo "FAIL close $i: $id; no close was sent"
    give_up "$pid"
    continue
  fi
  sleep "0.0$((i % 5))$((i % 7))"  # 0 to 46 ms
  if ! wmctrl -i -c "$id" 2>/dev/null; then
    echo "FAIL close $i: wmctrl could not send the close to window $id"
    give_up "$pid"
    continue
  fi
  if ! ends_within "$pid" "$close_grace_s"; then
    echo "FAIL close $i: still running $close_grace_s s after the close was sent"
    give_up "$pid"
    continue
  fi
  status=0
  wait "$pid" || status=$?
  if [[ $status -ne 0 ]] || grep -q 'X Error\|terminate\|ERROR' "$log"; then
    echo "FAIL close $i: exit status $status"
    cat "$log"
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "OK $closes closes, each with exit status 0"
exit $failed
