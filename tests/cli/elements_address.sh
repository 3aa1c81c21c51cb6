#!/usr/bin/env bash
# --elements ADDRESS from outside, against a local server: the catalogue fetched and kept
# as the copy, the copy used while fresh (no request) and when the server is gone (with its
# age), --refresh, an old copy fetched anew; every bad answer refused with one line and exit
# status 2, the cache as it was; a cache that cannot be written costs a line only.
set -u
source "$(dirname "$0")/x_element_server.sh"
runner=$1
window="$(dirname "$runner")/../sdl/znq41"
python_or_skip || exit 0
work=$(mktemp -d)
trap 'stop_element_server; rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
failed=0
sets=tests/headless/elements/sets.tle
line="ISS (ZARYA): elements 1.3 days old"
ended="ended=script exit=0 cycles=0 lock=0x00"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR)

start_element_server "$work" || exit 1
base="http://127.0.0.1:$element_server_port"
copy_of_sets="" # the copy's file, once made

fail() {
  echo "FAIL $1"
  shift
  for file in "$@"; do cat "$file"; done
  failed=1
}

# run [ENV=VALUE...] ARGS...: the runner at the space station's day, no keys but {stop}.
run() {
  local settings=()
  while [[ $# -gt 0 && "$1" == *=* && "$1" != --* ]]; do settings+=("$1"); shift; done
  printf '{stop}' | env "${settings[@]}" timeout 60 "$runner" --now 2008-09-21T20:00:00 "$@" \
    >"$work/out" 2>"$work/err"
}

# expect_run STATUS WHAT STDERR ARGS...: the whole of standard error, and stdout's end line.
expect_run() {
  local status=$1 what=$2 stderr=$3
  shift 3
  run "$@"
  local got=$?
  local stdout=""
  [[ $status -eq 0 ]] && stdout=$ended
  if [[ $got -ne $status || "$(cat "$work/out")" != "$stdout" || "$(cat "$work/err")" != "$stderr" ]]; then
    fail "$what: exit status $got (expected $status), stdout and stderr:" "$work/out" "$work/err"
  fi
}

# The first fetch: the object's line alone, one request, the copy in the cache.
expect_run 0 "the first fetch" "$line" --elements "$base/sets.tle" --object zarya
mapfile -t copies < <(find "$XDG_CACHE_HOME" -type f)
if [[ ${#copies[@]} -ne 1 || "$(requests_for /sets.tle)" != 1 ]]; then
  fail "the first fetch: expected one request and one copy, got $(requests_for /sets.tle) and:" \
    < <(find "$XDG_CACHE_HOME")
else
  copy_of_sets=${copies[0]}
  expected_name=$(printf '%s' "$base/sets.tle" | sha256sum | cut -d' ' -f1).tle
  if [[ "$(basename "$copy_of_sets")" != "$expected_name" ]]; then
    fail "the copy is named $(basename "$copy_of_sets"), expected $expected_name"
  fi
  if [[ "$(head -1 "$copy_of_sets")" != "znq41 copy of $base/sets.tle" ]] ||
    ! cmp -s <(tail -n +2 "$copy_of_sets") "$sets"; then
    fail "the copy does not hold the address and the text fetched:" "$copy_of_sets"
  fi
fi

# Fresh: used without a request, by the runner and the window.
fresh="using the copy of $base/sets.tle fetched less than a minute ago (--refresh fetches it anew)"
expect_run 0 "a fresh copy" "znq41-headless: $fresh"$'\n'"$line" --elements "$base/sets.tle" \
  --object zarya
if [[ -x "$window" ]]; then
  printf '{stop}' | timeout 60 "${no_display[@]}" "$window" --now 2008-09-21T20:00:00 \
    --elements "$base/sets.tle" >"$work/out" 2>"$work/err"
  if [[ "$(head -2 "$work/err")" != "znq41: $fresh"$'\n'"$line" ]]; then
    fail "the window with a fresh copy:" "$work/err"
  fi
fi
if [[ "$(requests_for /sets.tle)" != 1 ]]; then
  fail "a fresh copy was fetched again: $(requests_for /sets.tle) requests"
fi

# --refresh fetches anyway; a copy past two hours old is fetched anew without it.
expect_run 0 "--refresh" "$line" --elements "$base/sets.tle" --refresh
[[ "$(requests_for /sets.tle)" == 2 ]] || fail "--refresh made $(requests_for /sets.tle) requests, expected 2"
if [[ -n "$copy_of_sets" ]]; then
  touch -d '3 hours ago' "$copy_of_sets"
  expect_run 0 "an old copy" "$line" --elements "$base/sets.tle"
  [[ "$(requests_for /sets.tle)" == 3 ]] || fail "an old copy was not fetched anew"
  [[ $(find "$copy_of_sets" -mmin -5) ]] || fail "the copy fetched anew is not the newer one"
fi
expect_run 0 "a redirect followed" "$line" --elements "$base/redirect"

# Bad answers: one line naming the address and why, exit status 2, the cache as it was. The
# endless answer meets a lower bound than the program's 64 MiB, a silent server a shorter
# wait than its 20 s: the tests' own, so that neither takes long.
before=$(cache_state)
refusals=(
  "missing|-|cannot be fetched: the server answered HTTP 404"
  "broken|-|cannot be fetched: the server answered HTTP 500"
  "hello|-|line 2: the first line of the set named on line 1 should follow"
  "loop|-|cannot be fetched: it redirects more than 5 times"
  "endless|ZNQ_FETCH_MAX_BYTES=1048576|cannot be fetched: it sent more than 1 MiB"
  "silent|ZNQ_FETCH_TIMEOUT_SECONDS=1|cannot be fetched: no answer in time ("
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r path setting reason <<<"$refusal"
  settings=()
  [[ "$setting" != - ]] && settings=("$setting")
  run "${settings[@]}" --elements "$base/$path"
  status=$?
  prefix="znq41-headless: --elements $base/$path: $reason"
  if [[ $status -ne 2 || -s "$work/out" || $(wc -l <"$work/err") -ne 1 ||
    "$(cat "$work/err")" != "$prefix"* || "$(cat "$work/err")" != *"; nothing was written" ]]; then
    fail "/$path: exit status $status (expected 2), expected one line starting '$prefix':" \
      "$work/out" "$work/err"
  fi
  [[ "$(cache_state)" == "$before" ]] || fail "/$path changed the cache"
done
# A length announced past the bound is refused before the body comes.
run ZNQ_FETCH_MAX_BYTES=100 --elements "$base/sets.tle?bounded"
status=$?
if [[ $status -ne 2 || "$(cat "$work/err")" != "znq41-headless: --elements $base/sets.tle?bounded: cannot be fetched: it would send more than 100 bytes; nothing was written" ]]; then
  fail "a length past the bound: exit status $status (expected 2):" "$work/err"
fi
[[ "$(cache_state)" == "$before" ]] || fail "a length past the bound changed the cache"
if [[ -x "$window" ]]; then
  printf '{stop}' | timeout 60 "${no_display[@]}" "$window" --elements "$base/missing" \
    >"$work/out" 2>"$work/err"
  status=$?
  if [[ $status -ne 2 || "$(cat "$work/err")" != "znq41: --elements $base/missing: cannot be fetched: the server answered HTTP 404" ]]; then
    fail "the window with a missing address: exit status $status (expected 2):" "$work/err"
  fi
fi

# A cache folder that cannot be made: a line, and the run goes on with the text fetched.
mkdir -p "$work/blocked"
: >"$work/blocked/znq41"
run XDG_CACHE_HOME="$work/blocked" --elements "$base/sets.tle"
status=$?
blocked="znq41-headless: no copy of $base/sets.tle is kept: cannot make the folder $work/blocked/znq41: "
if [[ $status -ne 0 || "$(cat "$work/out")" != "$ended" || "$(head -1 "$work/err")" != "$blocked"* ||
  "$(sed -n 2p "$work/err")" != "$line" || $(wc -l <"$work/err") -ne 2 ]]; then
  fail "a cache that cannot be written: exit status $status (expected 0):" "$work/out" "$work/err"
fi
[[ -f "$work/blocked/znq41" ]] || fail "the file in the cache folder's place was removed"

# The server gone: the old copy used, with its age and why; untouched. An address never
# fetched has nothing to fall back on.
stop_element_server
if [[ -n "$copy_of_sets" ]]; then
  touch -d '3 hours ago' "$copy_of_sets"
  before=$(cache_state)
  run --elements "$base/sets.tle"
  status=$?
  gone="znq41-headless: using the copy of $base/sets.tle fetched 3.0 hours ago: the address cannot be reached ("
  if [[ $status -ne 0 || "$(head -1 "$work/err")" != "$gone"*")" || "$(sed -n 2p "$work/err")" != "$line" ||
    $(wc -l <"$work/err") -ne 2 ]]; then
    fail "the server gone: exit status $status (expected 0), expected '$gone...)' and the object:" \
      "$work/err"
  fi
  [[ "$(cache_state)" == "$before" ]] || fail "the copy used changed the cache"
fi
run --elements "$base/never.tle"
status=$?
if [[ $status -ne 2 || "$(cat "$work/err")" != "znq41-headless: --elements $base/never.tle: cannot be fetched: "*"; nothing was written" ]]; then
  fail "an address never fetched with the server gone: exit status $status (expected 2):" "$work/err"
fi

# --refresh is for an address only.
run --elements "$sets" --refresh
status=$?
if [[ $status -ne 2 || "$(cat "$work/err")" != "znq41-headless: --refresh needs --elements with an address to fetch (http:// or https://)" ]]; then
  fail "--refresh with a file: exit status $status (expected 2):" "$work/err"
fi
exit $failed
