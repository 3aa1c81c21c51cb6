#!/bin/bash
# An output the runner cannot write (a full disk, stood in for by /dev/full, or a file-size
# limit for the out folder's files): exit status 1, a message naming the file, and no
# result line claiming success.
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
expect_failure "--passes" /dev/full "$runner" "${now[@]}" --passes /dev/full
# A list the passes file cannot take ends the run there: no snapshot comes after it.
keep=$script
script=$'\n\n\n\n\n\n\n\n\n\n{cycles 1}p\n\n\nx{cycles 1}{snap after}e'
expect_failure "--passes at its first list" /dev/full \
  "$runner" "${now[@]}" --passes /dev/full --out "$dir/p"
if [[ -e $dir/p/after.png ]]; then
  echo "FAIL --passes: the run went on after a list it could not write"
  failed=1
fi
script=$keep
expect_failure "standard output" "standard output" \
  bash -c '"$0" "$@" >/dev/full' "$runner" "${now[@]}" --trace "$dir/t.csv"
# The limit in KiB under which each file is the first to fail (menu.txt is 0.6 KiB,
# menu.png 10 KiB, final.txt 1.1 KiB, final.png 16 KiB), and whether the script snaps menu;
# the messages' file is under the limit too, so it stays above zero.
limited() {  # limited KIB SNAP OUT: the runner under a file-size limit
  local keep=$script
  [[ $2 == no ]] && script=${script//\{snap menu\}/}
  expect_failure "--out $3 at ${1} KiB" "$dir/$3" \
    bash -c 'trap "" XFSZ; ulimit -f "$1"; shift; exec "$@"' _ "$1" \
    "$runner" "${now[@]}" --out "$dir/$(dirname "$3")"
  script=$keep
}
limited 1 yes b/menu.png
limited 1 no c/final.txt
limited 2 no d/final.png
exit $failed
