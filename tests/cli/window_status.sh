#!/usr/bin/env bash
# In the real window under a virtual display: the title tells what the program is doing,
# outside the emulated screen. The menu, then Quick mode, then Slow mode counting down to
# its next step, a note of where a screenshot went, and the passes page, then the track
# again; while tracking, the added keys. A track an element set started lists T as well, a
# rerun's track typed by hand does not. Every title is polled for, so that a loaded
# machine is slower but not failed.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
runner=$1
window="$(dirname "$runner")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0
work=$(mktemp -d)
trap 'kill -KILL "${pid:-}" 2>/dev/null || true; rm -rf "$work"; stop_x_display' EXIT
mkdir "$work/pictures"
export XDG_PICTURES_DIR="$work/pictures"
failed=0
dash=-

title() { xdotool getwindowname "$id" 2>/dev/null || true; }

# shellcheck disable=SC2317  # called through x_poll
title_matches() { [[ $(title) =~ $1 ]]; }

expect_title() {  # expect_title WHAT REGEX
  if ! x_poll title_matches "$2"; then
    echo "FAIL $1: the title is \"$(title)\", not matching /$2/"
    failed=1
  fi
}

# The menu for a while, through the dialogue with a mission time of 0 to the track, Quick
# for a while, Slow, a screenshot, and once its note has gone the passes page for a while.
printf '{wait 3}1\n\n\n\n\nM\n0\n0\n0\n\n\n{wait 1}q{wait 4}s{wait 3}{snap shot}{wait 6}P{wait 2}\n\n\n{wait 3}x' \
  >"$work/keys.txt"
"$window" --keys "$work/keys.txt" 2>"$work/log" &
pid=$!
if ! id=$(mapped_window_of "$pid"); then
  echo "FAIL $id"
  cat "$work/log"
  exit 1
fi

expect_title "the menu" "^ZNQ41 $dash Setting up the mission\$"
keys="$dash F N P"
expect_title "Quick mode" "^ZNQ41 $dash Quick $keys\$"
slow="^ZNQ41 $dash Slow: next step in ([0-9]+) s $keys\$"
expect_title "Slow mode" "$slow"
first=$(title)
# shellcheck disable=SC2317  # called through x_poll
counted_down() {
  [[ $(title) =~ $slow ]] && [[ $(title) != "$first" ]]
}
if ! x_poll counted_down; then
  echo "FAIL Slow mode: the title stayed \"$first\""
  failed=1
fi
expect_title "the screenshot's note" \
  "^ZNQ41 $dash Slow: next step in [0-9]+ s $keys $dash Saved shot\\.png in $work/pictures\$"
expect_title "the passes page" "^ZNQ41 $dash Passes page\$"
expect_title "the track after the passes page" "$slow"

close_window() {
  wmctrl -i -c "$id" || echo "FAIL wmctrl could not send the close to window $id"
  if ! ends_within "$pid" "$x_wait_seconds"; then
    echo "FAIL still running $x_wait_seconds s after the close"
    failed=1
  fi
}
close_window

# The object's track in Quick mode, then R, the help pages, C at the exit prompt and a
# launch typed by hand.
printf 'V\n\nQ{wait 5}R\n\n\n\n\n\nC\n1\n\n\n\n\nM\n0\n0\n0\n\n\nQ' >"$work/keys.txt"
"$window" --now 2008-09-21T20:00:00 --elements tests/headless/elements/sets.tle \
  --keys "$work/keys.txt" 2>"$work/log" &
pid=$!
if ! id=$(mapped_window_of "$pid"); then
  echo "FAIL $id"
  cat "$work/log"
  exit 1
fi
object="ISS \\(ZARYA\\): elements [0-9.]+ days old"
expect_title "the object's track" "^ZNQ41 $dash $object $dash Quick $keys T\$"
expect_title "a rerun's track" "^ZNQ41 $dash $object $dash Quick $keys\$"
close_window
exit "$failed"
