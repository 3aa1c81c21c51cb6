#!/usr/bin/env bash
# --elements from outside, for the runner and the window: the object's line on standard
# error beside the run's own output, and a set the program cannot use refused with exit 2,
# one message naming the file, nothing on standard output and no window.
set -u
runner="$1"
window="$(dirname "$1")/../sdl/znq41"
sets=tests/headless/elements/sets.tle
failed=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

expect() {  # expect STATUS WHAT STDOUT STDERR -- COMMAND...: the whole of both outputs
  local status=$1 what=$2 stdout=$3 stderr=$4
  shift 5
  printf '{stop}' | timeout 10 "$@" >"$out" 2>"$err"
  local got=$?
  if [[ $got -ne $status || "$(cat "$out")" != "$stdout" || "$(cat "$err")" != "$stderr" ]]; then
    echo "FAIL $what: exit status $got (expected $status), stdout and stderr:"
    cat "$out" "$err"
    failed=1
  fi
}

expect 0 "the runner with the space station" "ended=script exit=0 cycles=0 lock=0x00" \
  "ISS (ZARYA): elements 1.3 days old" -- \
  "$runner" --now 2008-09-21T20:00:00 --elements "$sets" --object zarya
refused="--elements $sets: VANGUARD 1: eccentricity 0.1859667 is above 0.05: not a circular orbit, which is all the program can draw"
expect 2 "the runner with an eccentric orbit" "" "znq41-headless: $refused; nothing was written" -- \
  "$runner" --now 2008-09-21T20:00:00 --elements "$sets" --object 5
expect 2 "the runner with --object alone" "" \
  "znq41-headless: --object needs --elements FILE to choose from" -- "$runner" --object 5

if [[ -x "$window" ]]; then
  no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR)
  expect 2 "the window with an eccentric orbit" "" "znq41: $refused" -- \
    "${no_display[@]}" "$window" --now 2008-09-21T20:00:00 --elements "$sets" --object VANGUARD
  expect 2 "the window with a missing file" "" "znq41: --elements /nonexistent.tle: no such file" -- \
    "${no_display[@]}" "$window" --elements /nonexistent.tle
  # The line comes before the window is opened: here, where none can be.
  printf '{stop}' | timeout 10 "${no_display[@]}" "$window" --now 2008-09-21T20:00:00 \
    --elements "$sets" >"$out" 2>"$err"
  if [[ "$(head -1 "$err")" != "ISS (ZARYA): elements 1.3 days old" ]]; then
    echo "FAIL the window names the object first:"
    cat "$err"
    failed=1
  fi
fi
exit $failed
