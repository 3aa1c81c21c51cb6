#!/bin/bash
# An empty script ends the run at the program's first keyboard read, at once, with the
# final frame written into the out folder (made when missing).
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
expected="ended=script exit=0 cycles=0 lock=0x00"

line=$(timeout 10 "$runner" --now 2024-03-07T14:37:05 --keys /dev/null --out "$dir/new/out")
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL exit status $status, expected 0"
  failed=1
fi
if [[ "$line" != "$expected" ]]; then
  echo "FAIL printed '$line', expected '$expected'"
  failed=1
fi
for file in final.txt final.png; do
  if [[ ! -s "$dir/new/out/$file" ]]; then
    echo "FAIL $file missing or empty"
    failed=1
  fi
done
if [[ -s "$dir/new/out/final.txt" && $(wc -l <"$dir/new/out/final.txt") -ne 25 ]]; then
  echo "FAIL final.txt should hold the 25 rows of the text screen"
  failed=1
fi
if [[ -s "$dir/new/out/final.png" ]] && ! head -c 8 "$dir/new/out/final.png" | grep -q PNG; then
  echo "FAIL final.png is not a PNG"
  failed=1
fi

# The script from standard input, and the real clock, give the same ending; "-" names
# standard input.
for keys in "" "--keys -" "--keys=-"; do
  line=$(timeout 10 "$runner" $keys </dev/null)
  if [[ "$line" != "$expected" ]]; then
    echo "FAIL from standard input ($keys): printed '$line', expected '$expected'"
    failed=1
  fi
done
exit $failed
