#!/bin/bash
# A key script that cannot be read: exit status 2 and a message naming it, whatever its
# source; an endless one is refused at its first bad byte.
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# what, the text the message must hold, then the command
expect_unreadable() {
  local what="$1" named="$2" err status
  shift 2
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 ]]; then
    echo "FAIL $what: exit status $status, expected 2"
    failed=1
  elif [[ "$err" != *"$named"* ]]; then
    echo "FAIL $what: the message does not name $named: $err"
    failed=1
  fi
}

for keys in "$dir/missing.txt" "$dir"; do
  expect_unreadable "--keys $keys" "$keys" "$runner" --keys "$keys"
done </dev/null
expect_unreadable "standard input a folder" "standard input" bash -c '"$0" <"$1"' "$runner" "$dir"
expect_unreadable "standard input closed" "standard input" bash -c '"$0" <&-' "$runner"
expect_unreadable "--keys - closed" "standard input" bash -c '"$0" --keys - <&-' "$runner"

# Endless input: refused at its first byte, not read to its end first.
expect_unreadable "--keys /dev/zero" "line 1, column 1: a control character" \
  timeout 10 "$runner" --keys /dev/zero
exit $failed
