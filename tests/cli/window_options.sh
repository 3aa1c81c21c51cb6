#!/usr/bin/env bash
# The window program's command line, without a window: --help and --version print and end
# with 0; an option, a --scale or a --keys file it cannot use ends with 2 and one message;
# no display at all ends with 1 at once (not a hang) and one line, naming the headless runner.
set -u
window="$(dirname "$1")/../sdl/znq41"
if [[ ! -x "$window" ]]; then
  echo "SKIP: no window host at $window (built without the SDL window)"
  exit 0
fi
failed=0
out=$(mktemp)
err=$(mktemp)
script=$(mktemp)
trap 'rm -f "$out" "$err" "$script"' EXIT
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)

expect() {  # expect STATUS WHAT WHERE TEXT -- COMMAND...: status and a line in out or err
  local status=$1 what=$2 where=$3 text=$4
  shift 5
  timeout 5 "$@" >"$out" 2>"$err" </dev/null
  local got=$?
  if [[ $got -ne $status ]]; then
    echo "FAIL $what: exit status $got, expected $status"
    cat "$out" "$err"
    failed=1
  elif ! grep -q -- "$text" "${!where}"; then
    echo "FAIL $what: no \"$text\" in its $where:"
    cat "${!where}"
    failed=1
  fi
}

expect 0 "--help" out "--fullscreen" -- "${no_display[@]}" "$window" --help
expect 0 "--version" out "^znq41 [0-9]" -- "${no_display[@]}" "$window" --version
expect 2 "an unknown option" err "^znq41: unknown option --frob" -- "$window" --frob
expect 2 "a bad scale" err "^znq41: --scale 0" -- "$window" --scale 0
expect 2 "a bad clock start" err "^znq41: --now 2026-02-30T00:00:00: expected" -- \
  "$window" --now 2026-02-30T00:00:00
expect 2 "a missing key script" err "^znq41: cannot read the key script" -- \
  "$window" --keys /nonexistent/keys.txt
expect 2 "a key script that is a folder" err "it is a folder" -- "$window" --keys /
printf 'abc{bogus}' >"$script"
expect 2 "a bad key script" err "^znq41: .*bogus" -- "$window" --keys "$script"
if [[ $(wc -l <"$err") -ne 1 ]]; then
  echo "FAIL a refusal takes one line on stderr, got:"
  cat "$err"
  failed=1
fi

# timeout(1) ends a hang with status 124, which fails the check as well. Without a runtime
# folder libwayland would say so first: the program's own line is the only one.
expect 1 "no display" err "^znq41: cannot open a window: no display" -- \
  "${no_display[@]}" -u XDG_RUNTIME_DIR "$window"
if [[ $(wc -l <"$err") -ne 1 ]]; then
  echo "FAIL no display takes one line on stderr, got:"
  cat "$err"
  failed=1
fi
exit $failed
