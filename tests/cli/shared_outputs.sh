#!/bin/bash
# Two roles of a run on one file (however spelt), the runner's attacks of old: exit status 2,
# one message naming both options, nothing written, and no endless run. A dangling link as
# the out folder, or planted at a snapshot's name, is said as such and never written through.
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
now=(--now 2026-12-20T03:00:00)
script=$'\n\n\n\n\n\n\n{snap menu}\n\n\n{cycles 1}e'
# A script longer than the runner reads ahead, read from the file that is also the trace.
head -c 70000 /dev/zero | tr '\0' 'q' >long.keys

# what, status, the words the message must hold (|-separated), then the runner's options;
# the script comes from $from when set. A refusal before the run leaves every file as it was.
expect() {
  local what="$1" want="$2" words="$3" err status before after
  shift 3
  before=$(find . -printf '%p %s\n' | sort)
  if [[ -n "${from:-}" ]]; then
    err=$(timeout 20 "$runner" "${now[@]}" "$@" 2>&1 >/dev/null <"$from")
  else
    err=$(timeout 20 "$runner" "${now[@]}" "$@" 2>&1 >/dev/null <<<"$script")
  fi
  status=$?
  after=$(find . -printf '%p %s\n' | sort)
  if [[ $status -ne $want ]]; then
    echo "FAIL $what: exit status $status, expected $want: $err"
    failed=1
  fi
  IFS='|' read -ra needed <<<"$words"
  for word in "${needed[@]}"; do
    [[ "$err" == *"$word"* ]] || { echo "FAIL $what: no '$word' in: $err"; failed=1; }
  done
  if [[ $want -eq 2 && -z "${mid_run:-}" && "$before" != "$after" ]]; then
    echo "FAIL $what: files changed:"
    diff <(echo "$before") <(echo "$after")
    failed=1
  fi
}

mkdir out
echo "an earlier trace" >t.csv
ln -s t.csv link.csv
expect "--trace X --state X" 2 "--trace t.csv|--state ./t.csv" --trace t.csv --state ./t.csv
expect "--state a link to --trace" 2 "--trace t.csv|--state link.csv" --trace t.csv --state link.csv
expect "--trace out/final.txt" 2 "--trace out/final.txt|--out ./out" --out ./out --trace out/final.txt
expect "--state out/final.png" 2 "--state new/../new/final.png|--out new" --out new --state new/../new/final.png
expect "--keys F --trace F" 2 "--keys long.keys|--trace ./long.keys" --keys long.keys --trace ./long.keys
expect "--passes X --trace X" 2 "--trace t.csv|--passes ./t.csv" --trace t.csv --passes ./t.csv
expect "--passes a link" 2 "--passes link.csv|symbolic link" --passes link.csv
from=t.csv expect "standard input as the trace" 2 "standard input|--trace t.csv" --trace t.csv
# Snapshot names come with the script: refused when the snapshot is due, the trace kept.
mid_run=1 expect "a snapshot over the trace" 2 "{snap menu}|--trace out/menu.txt" \
  --out out --trace out/menu.txt
head -1 out/menu.txt | grep -q '^run,cycle,' || { echo "FAIL the trace was overwritten"; failed=1; }
rm -rf out/*

ln -s "$dir/nowhere" dangling
expect "--out a dangling link" 2 "dangling|symbolic link" --out dangling
ln -s "$dir/victim" out/menu.png
expect "a link at a snapshot's name" 1 "out/menu.png|symbolic link" --out out
[[ -e victim ]] && { echo "FAIL the snapshot was written through the link"; failed=1; }
# Character devices may be shared: /dev/null is no file to lose.
expect "/dev/null twice" 0 "" --trace /dev/null --state /dev/null
exit $failed
