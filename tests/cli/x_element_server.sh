# shellcheck shell=bash
# Sourced by the --elements address tests: the local server of element_server.py on
# 127.0.0.1 (a port of the system's choosing), its request log, and a cache folder of the
# test's own. Not a test of its own: the cli glob skips files starting with x_.

element_server_pid=""
element_server_log=""

# python3 for the server, or a skip.
python_or_skip() {
  if ! command -v python3 >/dev/null; then
    echo "SKIP: python3 is not installed (scripts/install-deps installs it)"
    return 1
  fi
}

# start_element_server WORK [--cert FILE --key FILE]: sets element_server_port, or fails.
start_element_server() {
  local work=$1
  shift
  rm -f "$work/port"
  element_server_log="$work/requests.log"
  python3 "$(dirname "${BASH_SOURCE[0]}")/element_server.py" --sets tests/headless/elements/sets.tle \
    --log "$work/requests.log" --port-file "$work/port" --lifetime 300 "$@" &
  element_server_pid=$!
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    [[ -s "$work/port" ]] && break
    sleep 0.05
  done
  if [[ ! -s "$work/port" ]]; then
    echo "FAIL the test server did not start"
    return 1
  fi
  element_server_port=$(cat "$work/port")
}

stop_element_server() {
  if [[ -n "$element_server_pid" ]]; then
    kill "$element_server_pid" 2>/dev/null
    wait "$element_server_pid" 2>/dev/null
    element_server_pid=""
  fi
}

# How many requests asked for PATH.
requests_for() {
  grep -cxF "$1" "$element_server_log" 2>/dev/null || true
}

# Everything in the cache folder, each file with its time and contents, to tell whether it
# changed (not a folder's own time: a file written and removed again changes it).
cache_state() {
  if [[ -d "$XDG_CACHE_HOME" ]]; then
    find "$XDG_CACHE_HOME" -type d -printf '%P/\n' -o -printf '%P %y %T@\n' | sort
    find "$XDG_CACHE_HOME" -type f -exec md5sum {} + | sort
  fi
}

# The tests' own network: no proxy of the user's between them and 127.0.0.1.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY
