#!/bin/bash
# A command line or key script the runner cannot follow: exit status 2, a one-line message
# on standard error, nothing on standard output. --help and --version print and end with 0.
set -u
runner="$1"
failed=0

expect_refusal() {
  local what="$1"
  shift
  local out err status
  out=$(mktemp)
  err=$(mktemp)
  "$@" >"$out" 2>"$err" </dev/null
  status=$?
  if [[ $status -ne 2 ]]; then
    echo "FAIL $what: exit status $status, expected 2"
    failed=1
  elif [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q '^znq41-headless: ' "$err"; then
    echo "FAIL $what: expected one message line on stderr, got:"
    cat "$err"
    failed=1
  elif [[ -s "$out" ]]; then
    echo "FAIL $what: printed on stdout:"
    cat "$out"
    failed=1
  fi
  rm -f "$out" "$err"
}

expect_refusal "unknown option" "$runner" --frobnicate
expect_refusal "stray argument" "$runner" keys.txt
expect_refusal "missing value" "$runner" --keys
expect_refusal "bad --now" "$runner" --now 2024-02-30T12:00:00
expect_refusal "--now without time" "$runner" --now=2024-03-07
expect_refusal "bad token" bash -c 'printf "1\n{nope}" | "$0"' "$runner"
expect_refusal "unclosed brace" bash -c 'printf "{wait 3" | "$0"' "$runner"
expect_refusal "gate too large" bash -c 'printf "q{cycles 9223372036854775807}{cycles 1}e" | "$0"' "$runner"
expect_refusal "wait too long" bash -c 'printf "{wait 2000000000}" | "$0"' "$runner"
# Waits that would take the virtual clock past the end of 2078.
expect_refusal "clock past 2078" bash -c \
  'for i in {1..1000}; do printf "{wait 1000000000}"; done | "$0" --now 2026-12-20T03:00:00' "$runner"

expect_refusal "empty value" "$runner" --keys=
expect_refusal "flag with a value" "$runner" --help=yes

help_out=$("$runner" --help)
if [[ $? -ne 0 || "$help_out" != usage:* ]]; then
  echo "FAIL --help: expected the usage text and exit status 0"
  failed=1
fi
# The same form as the window's --version, with the same version.
version_out=$("$runner" --version 2>&1)
if [[ $? -ne 0 || ! "$version_out" =~ ^znq41-headless\ [0-9]+(\.[0-9]+)+$ ]]; then
  echo "FAIL --version: expected \"znq41-headless N.N\" and exit status 0, got: $version_out"
  failed=1
fi
window="$(dirname "$runner")/../sdl/znq41"
if [[ -x "$window" && "$("$window" --version)" != "znq41 ${version_out#znq41-headless }" ]]; then
  echo "FAIL --version: the window says $("$window" --version), the runner $version_out"
  failed=1
fi
# A fault of a shared option, in the same words from the window (which refuses it before
# it opens a window).
if [[ -x "$window" ]]; then
  for args in "--frobnicate" "--keys" "--keys=" "--keys a --keys b" "--help=yes" \
    "--now 2024-02-30T12:00:00" "--object 25544" "--refresh"; do
    # shellcheck disable=SC2086  # the words of $args are the arguments
    from_runner=$("$runner" $args 2>&1 </dev/null)
    # shellcheck disable=SC2086
    from_window=$(env -u DISPLAY -u WAYLAND_DISPLAY "$window" $args 2>&1 </dev/null)
    if [[ "${from_window#znq41: }" != "${from_runner#znq41-headless: }" ]]; then
      echo "FAIL $args: the window says \"$from_window\", the runner \"$from_runner\""
      failed=1
    fi
  done
fi
exit $failed
