#!/bin/bash
# An output the runner cannot write (a full disk, stood in for by /dev/full): exit status 1,
# a message naming the file, and no result line claiming success.
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [[ ! -w /dev/full ]]; then
  echo "no /dev/full here; skipped"
  exit 0
fi
now=(--now 2026-12-20T03:00:00)
# To the first track and one cycle in Slow mode, with a snapshot on the way.
script=$'\n\n\n\n\n\n\n{snap menu}\n\n\n{cycles 1}e'

expect_failure() {
  local what="$1" named="$2" out err status
  shift 2
  out=$(mktemp)
  err=$(mktemp)
  "$@" >"$out" 2>"$err" <<<"$script"
  status=$?
  if [[ $status -ne 1 ]]; then
    echo "FAIL $what: exit status $status, expected 1"
    failed=1
  elif ! grep -q "^znq41-headless: cannot write .*$named" "$err"; then
    echo "FAIL $what: expected a message naming $named, got:"
    cat "$err"
    failed=1
  elif grep -q 'exit=0' "$out"; then
    echo "FAIL $what: reported success: $(cat "$out")"
    failed=1
  fi
  rm -f "$out" "$err"
}

expect_failure "--trace" /dev/full "$runner" "${now[@]}" --trace /dev/full
expect_failure "--state" /dev/full "$runner" "${now[@]}" --state /dev/full
expect_failure "standard output" "standard output" \
  bash -c '"$0" "$@" >/dev/full' "$runner" "${now[@]}" --trace "$dir/t.csv"
for file in menu.txt menu.png final.txt final.png; do
  out="$dir/out-$file"
  mkdir -p "$out"
  ln -s /dev/full "$out/$file"
  expect_failure "--out $file" "$out/$file" "$runner" "${now[@]}" --out "$out"
done
exit $failed
