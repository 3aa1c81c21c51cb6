# shellcheck shell=bash
# Sourced by the window tests (which may run with set -euo pipefail): a private virtual X
# display with a window manager, so the tests run the same on a desktop, over SSH and on a
# CI machine without a display.
# Not a test of its own (the name has no verb): the cli glob skips files starting with x_.
#
# On a loaded machine the server, the window manager and the program can each take seconds
# to come up, so every wait here polls for up to x_wait_seconds (ZNQ_X_WAIT_SECONDS) and
# the test says which step ran out. Xvfb runs with -noreset: it would otherwise start over
# whenever its last client leaves.

x_wait_seconds=${ZNQ_X_WAIT_SECONDS:-30}
x_poll_interval=0.05

# Runs `command...` until it succeeds (0) or x_wait_seconds have passed (1).
x_poll() {
  local deadline=$((SECONDS + x_wait_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$x_poll_interval"
  done
}

# ImageMagick's tools the picture checks use (compare, import), or a skip.
imagemagick_or_skip() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: ImageMagick is not installed (scripts/install-deps installs it)"
      return 1
    fi
  done
}

# Each named snapshot the window saved in $2 is the runner's in $1, pixel for pixel; prints
# a FAIL line for each that is not and fails then.
same_snapshots() {  # same_snapshots RUNNER_DIR WINDOW_DIR NAME...
  local name diff ok=0
  for name in "${@:3}"; do
    if [[ ! -s "$2/$name.png" ]]; then
      echo "FAIL {snap $name}: the window saved no $name.png"
      ok=1
      continue
    fi
    diff=$(compare -metric AE "$1/$name.png" "$2/$name.png" null: 2>&1)
    if [[ "$diff" != 0 ]]; then
      echo "FAIL {snap $name}: $diff pixels differ between the runner's and the window's"
      ok=1
    fi
  done
  return $ok
}

# Starts Xvfb (its screen WxH, 1920x1080 unless given) and openbox and exports DISPLAY;
# prints "SKIP: ..." and fails when the window program or the virtual display is not there.
# A window manager that does not come up on a running server ends the test as a failure.
# XDG_CONFIG_HOME goes to a new folder, so the window's remembered size and place are the
# test's own, never the user's or another test's.
start_x_display_or_skip() {
  local window=$1 screen=${2:-1920x1080}
  if [[ ! -x "$window" ]]; then
    echo "SKIP: no window host at $window (built without the SDL window)"
    return 1
  fi
  local tool
  for tool in Xvfb openbox xdotool wmctrl; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
      return 1
    fi
  done
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp -noreset >"$fd_file" 2>/dev/null &
  xvfb_pid=$!
  x_poll test -s "$fd_file" || true
  local number
  number=$(head -1 "$fd_file")
  rm -f "$fd_file"
  if [[ -z "$number" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    echo "SKIP: Xvfb cannot run here (no display number after $x_wait_seconds s)"
    return 1
  fi
  export DISPLAY=":$number"
  x_config_home=$(mktemp -d)
  export XDG_CONFIG_HOME=$x_config_home
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  # openbox answers wmctrl as soon as it owns the screen, but a window mapped before it has
  # finished starting is never managed, and so never shown. Starting takes longest on a
  # fresh machine, where loading its theme first builds the font cache. It runs the
  # --startup command once it is done.
  local started
  started=$(mktemp -u)
  openbox --startup "touch $started" >/dev/null 2>&1 &
  wm_pid=$!
  if x_poll test -e "$started"; then
    rm -f "$started"
    return 0
  fi
  echo "FAIL openbox had not finished starting on the virtual display after $x_wait_seconds s"
  stop_x_display
  exit 1
}

wm_is_running() {
  wmctrl -m >/dev/null 2>&1
}

# Prints the window of process $1 once it is mapped and the window manager lists it (only
# then does a close reach it). Otherwise prints why not and fails.
mapped_window_of() {
  local pid=$1 id deadline=$((SECONDS + x_wait_seconds))
  while kill -0 "$pid" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) || true
    if [[ -n "$id" ]] && grep -q "^0x0*$(printf '%x' "$id") " <<<"$(wmctrl -l 2>/dev/null)"; then
      echo "$id"
      return 0
    fi
    if ((SECONDS >= deadline)); then
      echo "the window manager had not mapped and listed the window $x_wait_seconds s after the start"
      return 1
    fi
    sleep "$x_poll_interval"
  done
  echo "the program ended before its window was mapped"
  return 1
}

# Prints the window of process $1 as soon as it exists, mapped or not.
created_window_of() {
  local pid=$1 id deadline=$((SECONDS + x_wait_seconds))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
    id=$(xdotool search --pid "$pid" 2>/dev/null | head -1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep "$x_poll_interval"
  done
  return 1
}

# Waits up to $2 seconds for process $1 to end: fails while it still runs.
ends_within() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep "$x_poll_interval"
  done
}

stop_x_display() {
  # A window manager that a test stopped must go on, to take the SIGTERM.
  [[ -n "${wm_pid:-}" ]] && kill -CONT "$wm_pid" 2>/dev/null
  [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [[ -n "${x_config_home:-}" ]] && rm -rf "$x_config_home"
  wm_pid='' xvfb_pid='' x_config_home=''
}
