#!/bin/bash
# A key script that cannot be read: exit status 2 and a message naming it.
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
exit $failed
