#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the window program with the close's exit status, 0, at any
# moment:
# - while it waits for a stopped window manager to map its new window (inside SDL's
#   window creation, before the program runs);
# - at the menu, the window mapped, its place saved as at a close;
# - at the menu with the X server itself stopped, so that nothing X answers any more.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
window="$(dirname "$1")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0

end_within_s=8  # from the signal to the end, the stuck X server's grace of 3 s included
failed=0
log=$(mktemp)
trap 'rm -f "$log"; kill -CONT "${xvfb_pid:-}" 2>/dev/null; stop_x_display' EXIT

# Starts the program with SIGINT and SIGHUP at their defaults: a script's background job
# ignores SIGINT, and the test may run under nohup.
start_window() {
  env --default-signal=INT,HUP "$window" >"$log" 2>&1 </dev/null &
  pid=$!
}

# Sends SIG to the program and expects it to end with status 0 in time; fails otherwise.
expect_end_on() {  # expect_end_on CASE SIG
  kill -"$2" "$pid"
  if ! ends_within "$pid" "$end_within_s"; then
    echo "FAIL $1, SIG$2: still running $end_within_s s after the signal"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    failed=1
    return 1
  fi
  local status=0
  wait "$pid" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL $1, SIG$2: exit status $status, expected 0:"
    cat "$log"
    failed=1
    return 1
  fi
}

place="$XDG_CONFIG_HOME/znq41/window"
for sig in TERM INT HUP; do
  # The window manager stopped: the window is made but never mapped.
  kill -STOP "$wm_pid"
  start_window
  if ! created_window_of "$pid" >/dev/null; then
    echo "FAIL window manager stopped: the program made no window in $x_wait_seconds s"
    failed=1
  fi
  sleep 0.5  # well into the wait for the map
  if [[ -n $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true) ]]; then
    echo "FAIL window manager stopped: the window was mapped all the same"
    failed=1
  fi
  expect_end_on "window manager stopped" "$sig" || true
  kill -CONT "$wm_pid"
  x_poll wm_is_running || true

  # At the menu.
  rm -f "$place"
  start_window
  if id=$(mapped_window_of "$pid"); then
    if expect_end_on "at the menu" "$sig" && ! grep -q '^width=' "$place" 2>/dev/null; then
      echo "FAIL at the menu, SIG$sig: the window's place was not saved in $place"
      failed=1
    fi
  else
    echo "FAIL at the menu: $id"
    kill -KILL "$pid"
    failed=1
  fi
  wait "$pid" 2>/dev/null || true

  # At the menu, the X server stopped.
  start_window
  if id=$(mapped_window_of "$pid"); then
    sleep 0.3  # the first frames are out
    kill -STOP "$xvfb_pid"
    expect_end_on "X server stopped" "$sig" || true
    kill -CONT "$xvfb_pid"
  else
    echo "FAIL X server stopped: $id"
    kill -KILL "$pid"
    failed=1
  fi
  wait "$pid" 2>/dev/null || true
done
[[ $failed -eq 0 ]] && echo "OK SIGTERM, SIGINT and SIGHUP end the window with 0 while it is made, at the menu (its place saved), and with X stopped"
exit $failed
