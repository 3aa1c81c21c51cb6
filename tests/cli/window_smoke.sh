#!/usr/bin/env bash
# The window host starts with no display on SDL's dummy video driver, drawing with the
# software renderer it picks by default, and ends at once with exit status 0 on SIGTERM,
# which the program takes as a close of the window (stop_signals.h).
set -u
window="$(dirname "$1")/../sdl/znq41"
if [[ ! -x "$window" ]]; then
  echo "SKIP: no window host at $window (built without the SDL window)"
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

env -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=dummy "$window" </dev/null >"$log" 2>&1 &
pid=$!
sleep 0.5
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "FAIL the window host ended by itself (status $?) before SIGTERM:"
  cat "$log"
  exit 1
fi

kill -TERM "$pid"
for _ in $(seq 50); do  # up to 5 s
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  wait "$pid"
  echo "FAIL still running 5 s after SIGTERM"
  exit 1
fi
wait "$pid"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL exit status $status after SIGTERM, expected 0:"
  cat "$log"
  exit 1
fi
