#!/bin/bash
# A key script that cannot be read: exit status 2 and a message naming it, whatever its
# source; an endless one is refused at its first bad byte.
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for keys in "$dir/missing.txt" "$dir"; do
  err=$("$runner" --keys "$keys" 2>&1 >/dev/null </dev/null)
  status=$?
  if [[ $status -ne 2 ]]; then
    echo "FAIL --keys $keys: exit status $status, expected 2"
    failed=1
  elif [[ "$err" != *"$keys"* ]]; then
    echo "FAIL --keys $keys: the message does not name the file: $err"
    failed=1
  fi
done
expect_stdin_refusal() {
  local what="$1" err status
  shift
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 ]]; then
    echo "FAIL $what: exit status $status, expected 2"
    failed=1
  elif [[ "$err" != *"standard input"* ]]; then
    echo "FAIL $what: the message does not name standard input: $err"
    failed=1
  fi
}
expect_stdin_refusal "standard input a folder" bash -c '"$0" <"$1"' "$runner" "$dir"
expect_stdin_refusal "standard input closed" bash -c '"$0" <&-' "$runner"
expect_stdin_refusal "--keys - closed" bash -c '"$0" --keys - <&-' "$runner"

# Endless input: refused at its first byte, in bounded memory, not read to its end first.
err=$( (ulimit -v 1000000; timeout 10 "$runner" --keys /dev/zero) 2>&1 >/dev/null)
status=$?
if [[ $status -ne 2 || "$err" != *"line 1, column 1: a control character"* ]]; then
  echo "FAIL --keys /dev/zero: exit status $status, message: $err"
  failed=1
fi
exit $failed
