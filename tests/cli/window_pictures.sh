#!/usr/bin/env bash
# In the real window under a virtual display: a key script replayed with --keys ends on the
# same screen as in the headless runner; F12 and Shift+PrtSc save the very picture of the
# runner's snapshot, unseen by the program; a folder that cannot be written, or a desktop
# settings file that is no small regular file, costs a message only; at twice the native
# size every screen pixel is an even 2x2 block. Every outcome is polled for, so that a
# loaded machine is slower but not failed.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
runner=$1
window="$(dirname "$runner")/../sdl/znq41"
start_x_display_or_skip "$window" || exit 0
imagemagick_or_skip compare import || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_x_display' EXIT
mkdir "$work/headless" "$work/pictures"
export XDG_PICTURES_DIR="$work/pictures"
failed=0

same_picture() {  # same_picture WHAT A B
  local diff
  diff=$(compare -metric AE "$2" "$3" null: 2>&1) || true
  if [[ "$diff" != 0 ]]; then
    echo "FAIL $1: $diff pixels differ between $2 and $3"
    failed=1
  fi
}

window_of() {  # window_of PID: its mapped window; the test cannot go on without it
  local id
  if ! id=$(mapped_window_of "$1"); then
    echo "FAIL $id" >&2
    cat "$work/log" >&2
    kill -KILL "$1" 2>/dev/null || true
    exit 1
  fi
  echo "$id"
}

close() {  # close PID ID: the window's close button; the program ends with 0
  local status=0
  wmctrl -i -c "$2" || echo "FAIL wmctrl could not send the close to window $2"
  if ! ends_within "$1" "$x_wait_seconds"; then
    echo "FAIL still running $x_wait_seconds s after the close"
    kill -KILL "$1"
    failed=1
  fi
  wait "$1" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL closing ended with exit status $status:"
    cat "$work/log"
    failed=1
  fi
}

# The window shows the picture $2 once it has presented it; import reads the window.
# shellcheck disable=SC2317  # called through x_poll
window_shows() {  # window_shows ID PICTURE OUT
  import -window "$1" "$3" 2>/dev/null &&
    [[ $(compare -metric AE "$2" "$3" null: 2>&1 || true) == 0 ]]
}

two_shots_noted() {
  local shots=("$work/pictures/"znq41-*.png)
  [[ ${#shots[@]} -eq 2 && -s ${shots[1]} ]] && grep -q "saved the screen as" "$work/log"
}

# A replayed script: a typed mission time, the footprint and the night, a Quick burst of 30
# cycles (the window draws every one, the runner few), Slow, a snapshot; the window stays
# open after it, at twice the native size. Both clocks start at one time: the launch line
# shows the minute the mission time stands for, the night the Sun of that moment.
printf '1\n\n\n\n\nM\n0\n0\n0\n\n\n{wait 1}fnq{cycles 30}s{snap final}' >"$work/replay.txt"
now=2026-12-20T03:00:00
"$runner" --now "$now" --keys "$work/replay.txt" --out "$work/headless" >/dev/null
"$window" --scale 2 --now "$now" --keys "$work/replay.txt" 2>"$work/log" &
pid=$!
id=$(window_of "$pid")
x_poll test -s "$work/pictures/final.png" || true
if [[ ! -s "$work/pictures/final.png" ]]; then
  echo "FAIL --keys replay: no final.png from {snap final}:"
  cat "$work/log"
  failed=1
else
  sleep 0.2  # the file is complete
  same_picture "--keys replay" "$work/headless/final.png" "$work/pictures/final.png"
  convert "$work/headless/final.png" -filter point -resize 200% "$work/final-2x.png"
  x_poll window_shows "$id" "$work/final-2x.png" "$work/window.png" || true
  same_picture "pixels at twice the size" "$work/final-2x.png" "$work/window.png"
fi
close "$pid" "$id"

# Print screen at the menu.
printf '{snap menu}' | "$runner" --out "$work/headless" >/dev/null
rm -f "$work/pictures/"*
"$window" --scale 1 2>"$work/log" &
pid=$!
id=$(window_of "$pid")
xdotool key --window "$id" F12
sleep 0.3  # apart, as a user presses them
xdotool key --window "$id" shift+Print
x_poll two_shots_noted || true
sleep 0.2  # the file is complete
shots=("$work/pictures/"znq41-*.png)
if ! two_shots_noted; then
  echo "FAIL F12 and Shift+PrtSc: expected two pictures and their notes, got ${shots[*]}:"
  cat "$work/log"
  failed=1
else
  same_picture "F12" "$work/headless/menu.png" "${shots[0]}"
  same_picture "Shift+PrtSc" "$work/headless/menu.png" "${shots[1]}"
fi
close "$pid" "$id"

# A pictures folder that cannot be written: a message, and the program goes on.
XDG_PICTURES_DIR=/proc "$window" --scale 1 2>"$work/log" &
pid=$!
id=$(window_of "$pid")
xdotool key --window "$id" F12
x_poll grep -q "the screen was not saved" "$work/log" || true
if ! grep -q "the screen was not saved" "$work/log"; then
  echo "FAIL an unwritable folder: no message:"
  cat "$work/log"
  failed=1
fi
kill -0 "$pid" 2>/dev/null || { echo "FAIL an unwritable folder ended the program"; failed=1; }
close "$pid" "$id"

# The desktop's settings file a folder, an endless device or a FIFO (which must not block):
# one message, and the picture goes to ~/Pictures.
mkdir -p "$work/home/Pictures" "$work/config"
for kind in folder device fifo; do
  settings="$work/config/user-dirs.dirs"
  rm -rf "$settings" "$work/home/Pictures/"*
  case $kind in
    folder) mkdir "$settings" ;;
    device) ln -s /dev/zero "$settings" ;;
    fifo) mkfifo "$settings" ;;
  esac
  env -u XDG_PICTURES_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    "$window" --scale 1 2>"$work/log" &
  pid=$!
  id=$(window_of "$pid")
  xdotool key --window "$id" F12
  for _ in $(seq 50); do
    ls "$work/home/Pictures/"znq41-*.png >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [[ $(grep -c "user-dirs.dirs is not read" "$work/log") -ne 1 ]] ||
    ! ls "$work/home/Pictures/"znq41-*.png >/dev/null 2>&1; then
    echo "FAIL the settings file a $kind: expected one message and a picture in ~/Pictures:"
    cat "$work/log"
    failed=1
    kill -KILL "$pid" 2>/dev/null  # blocked, perhaps: a close would not be seen
    wait "$pid" 2>/dev/null
    continue
  fi
  kill -0 "$pid" 2>/dev/null || { echo "FAIL the settings file a $kind ended the program"; failed=1; }
  close "$pid" "$id"
done
exit $failed
