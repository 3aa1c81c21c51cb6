#!/usr/bin/env bash
# The window fits the desktop: its first size on a 1366x768 and a 1920x1080 screen, a
# --scale beyond the screen cut with a one-line note, and a window moved and resized by
# hand back at the same place and size on the next start. A remembered-place file that is
# a folder, a link to /dev/zero or nonsense costs at most one line, and the window still
# opens on the screen, as it does on a desktop smaller than itself.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_display.sh
source "$(dirname "$0")/x_display.sh"
window="$(dirname "$1")/../sdl/znq41"
failed=0
err=$(mktemp)
trap 'rm -f "$err"; stop_x_display' EXIT

# Starts the window with "$@", waits for it and sets `id` and `geometry` ("X Y WxH" as
# xdotool sees it); fails saying why.
start_window() {
  "$window" "$@" >/dev/null 2>"$err" </dev/null &
  pid=$!
  if ! id=$(mapped_window_of "$pid"); then
    echo "FAIL $*: $id"
    kill -KILL "$pid" 2>/dev/null || true
    return 1
  fi
  # The window manager may still be placing it: read until two readings agree.
  local previous=''
  geometry=$(window_geometry)
  until [[ $geometry == "$previous" ]]; do
    sleep 0.2
    previous=$geometry
    geometry=$(window_geometry)
  done
}

window_geometry() {
  xdotool getwindowgeometry --shell "$id" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w "x" h}'
}

close_window() {
  wmctrl -i -c "$id"
  local status=0
  wait "$pid" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL $1: exit status $status after the close"
    failed=1
  fi
}

expect_size() {  # expect_size WHAT WxH: the window's inside is that size
  if [[ ${geometry##* } != "$2" ]]; then
    echo "FAIL $1: the window is ${geometry##* }, expected $2"
    failed=1
  fi
}

start_x_display_or_skip "$window" 1366x768 || exit 0
start_window || exit 1
expect_size "first size at 1366x768" 936x702
xdotool windowsize "$id" 800 600 windowmove "$id" 100 40
sleep 0.5
moved=$(window_geometry)
close_window "moved and resized"
start_window || exit 1
if [[ $geometry != "$moved" ]]; then
  echo "FAIL the window came back at $geometry, left at $moved"
  failed=1
fi
close_window "brought back"

start_window --scale 16 || exit 1
expect_size "--scale 16 at 1366x768" 936x702
if [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q '^znq41: --scale 16 (10240x7680) does not fit' "$err"; then
  echo "FAIL --scale 16: no one-line note on standard error:"
  cat "$err"
  failed=1
fi
close_window "--scale 16"

settings="$XDG_CONFIG_HOME/znq41/window"
for bad in folder /dev/zero nonsense; do
  rm -rf "$settings"
  case $bad in
    folder) mkdir -p "$settings" ;;
    /dev/zero) ln -s /dev/zero "$settings" ;;
    nonsense) head -c 3000 "$window" >"$settings" ;;
  esac
  start_window || { failed=1; continue; }
  expect_size "a settings file that is $bad" 936x702
  if [[ $(wc -l <"$err") -gt 1 ]]; then
    echo "FAIL a settings file that is $bad costs more than one line:"
    cat "$err"
    failed=1
  fi
  close_window "a settings file that is $bad"
done
if [[ -L $settings ]] || ! grep -q '^width=936$' "$settings"; then
  echo "FAIL the nonsense was not replaced by the window's place"
  failed=1
fi

stop_x_display
start_x_display_or_skip "$window" 1920x1080 || exit 0
start_window || exit 1
expect_size "first size at 1920x1080" 1280x960
close_window "1920x1080"

# A desktop smaller than the window, and a remembered place far off it.
stop_x_display
start_x_display_or_skip "$window" 320x240 || exit 0
mkdir -p "$XDG_CONFIG_HOME/znq41"
printf 'width=800\nheight=600\nx=2000\ny=-3000\nfullscreen=0\n' >"$XDG_CONFIG_HOME/znq41/window"
start_window || exit 1
expect_size "a 320x240 desktop" 640x480
read -r x y _ <<<"$geometry"
if ((x < 0 || x >= 320 || y < 0 || y >= 240)); then
  echo "FAIL on a 320x240 desktop the window's corner is at $x,$y, off the screen"
  failed=1
fi
close_window "320x240"

[[ $failed -eq 0 ]] && echo "OK first sizes, --scale cut, the place remembered, bad settings, a tiny desktop"
exit $failed
