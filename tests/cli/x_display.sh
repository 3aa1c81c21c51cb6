# Sourced by the window tests: a private virtual X display with a window manager, so the
# tests run the same on a desktop, over SSH and on a CI machine without a display.
# Not a test of its own (the name has no verb): the cli glob skips files starting with x_.

# Starts Xvfb and openbox and exports DISPLAY; prints "SKIP: ..." and fails when the window
# program or the virtual display is not there.
start_x_display_or_skip() {
  local window=$1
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
  Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$fd_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  local number
  number=$(head -1 "$fd_file")
  rm -f "$fd_file"
  if [[ -z "$number" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    echo "SKIP: Xvfb cannot run here"
    return 1
  fi
  export DISPLAY=":$number"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "SKIP: openbox did not start on the virtual display"
  stop_x_display
  return 1
}

stop_x_display() {
  [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid= xvfb_pid=
}
