#!/usr/bin/env bash
# znq41-passes over a small catalogue: the header and the rows in rise order, the same rows
# from the OMM CSV of the same sets, --object twice, --visible, the same output for one
# thread and four, the runner's --passes rows for one object, and every bad input refused
# with exit 2, one line on standard error and nothing on standard output.
set -u
runner="$1"
passes="$(dirname "$1")/../passes/znq41-passes"
tle=tests/cli/catalogue/catalogue.tle
csv=tests/cli/catalogue/catalogue.csv
place=(--observer 51.5,-0.13 --from 2008-09-21T20:00:00Z)
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL $*"
  failed=1
}

run() {  # run NAME ARGS...: NAME.csv, NAME.err and NAME.rc in the work folder
  local name=$1
  shift
  timeout 20 "$passes" "$@" >"$work/$name.csv" 2>"$work/$name.err"
  echo $? >"$work/$name.rc"
}

header="object,catalogue_number,observer_lat_deg,observer_lon_deg,min_elevation_deg,rise_utc,rise_azimuth_deg,highest_utc,highest_elevation_deg,highest_azimuth_deg,set_utc,set_azimuth_deg,visible,source,object,catalogue_number"
decayed="znq41-passes: DECAYED (99903): the orbit has decayed: its mean eccentricity left the range 0 to 1 at the start: left out"

run all --elements "$tle" "${place[@]}"
[[ $(cat "$work/all.rc") == 0 ]] || fail "the catalogue: exit $(cat "$work/all.rc")"
[[ "$(head -1 "$work/all.csv")" == "$header" ]] || fail "the header: $(head -1 "$work/all.csv")"
[[ "$(cat "$work/all.err")" == "$decayed" ]] || fail "the decayed object's line: $(cat "$work/all.err")"
# Each row: the object's columns, then the runner's with the same object at the end.
if awk -F, 'NR > 1 && (NF != 16 || $1 != $15 || $2 != $16 || $14 != "elements")' "$work/all.csv" \
  | grep -q .; then
  fail "rows out of shape:"
  cat "$work/all.csv"
fi
# Every live object has passes over London in a day; the decayed one has none.
for number in 25544 28057 5; do
  awk -F, -v n=$number 'NR > 1 && $2 == n' "$work/all.csv" | grep -q . || fail "no rows of $number"
done
if awk -F, 'NR > 1 && $2 == 99903' "$work/all.csv" | grep -q .; then fail "rows of the decayed object"; fi
# Sorted by the rise (the ISO texts sort as the moments), the objects interleaved.
tail -n +2 "$work/all.csv" | cut -d, -f6 >"$work/rises"
sort -c "$work/rises" || fail "rows not in rise order"
[[ $(tail -n +2 "$work/all.csv" | cut -d, -f2 | uniq | wc -l) -gt 3 ]] || fail "objects not interleaved"

run omm --elements "$csv" "${place[@]}"
cmp -s "$work/all.csv" "$work/omm.csv" || fail "the OMM CSV's rows are not the two-line sets'"
cmp -s "$work/all.err" "$work/omm.err" || fail "the OMM CSV's messages: $(cat "$work/omm.err")"

run two --elements "$tle" "${place[@]}" --object vanguard --object 25544
{ head -1 "$work/all.csv"; awk -F, 'NR > 1 && ($2 == 5 || $2 == 25544)' "$work/all.csv"; } \
  >"$work/two_expected.csv"
cmp -s "$work/two.csv" "$work/two_expected.csv" || fail "--object twice: $(cat "$work/two.csv")"
[[ ! -s "$work/two.err" ]] || fail "--object twice: $(cat "$work/two.err")"

run visible --elements "$tle" "${place[@]}" --visible
{ head -1 "$work/all.csv"; awk -F, 'NR > 1 && $13 == 1' "$work/all.csv"; } >"$work/visible_expected.csv"
cmp -s "$work/visible.csv" "$work/visible_expected.csv" || fail "--visible: $(cat "$work/visible.csv")"
[[ $(wc -l <"$work/visible.csv") -gt 1 && $(wc -l <"$work/visible.csv") -lt $(wc -l <"$work/all.csv") ]] \
  || fail "--visible kept $(wc -l <"$work/visible.csv") lines of $(wc -l <"$work/all.csv")"

# Ten days, longer than one list's reach (the next list's passes follow on), in 1 and 4.
run one --elements "$tle" "${place[@]}" --hours 300 --threads 1
run four --elements "$tle" "${place[@]}" --hours 300 --threads 4
[[ $(wc -l <"$work/one.csv") -gt 100 ]] || fail "300 hours: $(wc -l <"$work/one.csv") lines"
cmp -s "$work/one.csv" "$work/four.csv" || fail "4 threads' rows are not 1 thread's"
# No pass twice where one list's reach ends and the next begins.
[[ -z "$(tail -n +2 "$work/one.csv" | cut -d, -f2,8 | sort | uniq -d)" ]] || fail "a pass twice"
head -n "$(wc -l <"$work/all.csv")" "$work/one.csv" | cmp -s - "$work/all.csv" \
  || fail "300 hours do not begin with the day's rows"

# The runner's --passes rows for the station, place and start: the same numbers.
printf '\n\nP{wait 1}51.5\n{wait 1}-0.13\n{wait 1}\n{wait 1}\n{wait 1}{stop}' \
  | timeout 20 "$runner" --now 2008-09-21T20:00:00 --elements "$tle" --object 25544 \
    --passes "$work/runner.csv" >/dev/null 2>&1
run station --elements "$tle" "${place[@]}" --object 25544
cut -d, -f3- "$work/station.csv" >"$work/station_columns.csv"
[[ $(wc -l <"$work/runner.csv") -gt 2 ]] || fail "the runner listed no passes"
cmp -s "$work/runner.csv" "$work/station_columns.csv" \
  || fail "not the runner's rows: $(diff "$work/runner.csv" "$work/station_columns.csv")"

bad() {  # bad WHAT ARGS...: exit 2, nothing on standard output, one line on standard error
  local what=$1
  shift
  run bad "$@"
  if [[ $(cat "$work/bad.rc") != 2 || -s "$work/bad.csv" || $(wc -l <"$work/bad.err") != 1 ]] ||
    ! grep -q '^znq41-passes: ' "$work/bad.err"; then
    fail "$what: exit $(cat "$work/bad.rc"), stdout $(wc -c <"$work/bad.csv") bytes, stderr:"
    cat "$work/bad.err"
  fi
}
printf '' >"$work/empty.tle"
printf 'ISS\n1 25544U 98067A\n' >"$work/broken.tle"
for args in "--observer 90.5,0" "--observer -91,0" "--observer 0,180.5" "--observer 0,-181" \
  "--observer 0" "--observer a,b" "--min-elevation -1" "--min-elevation 90.1" "--hours 0" \
  "--hours -5" "--hours 720.5" "--hours many" "--from 1956-12-31T23:59:59Z" \
  "--from 2057-01-01T00:00:00Z" "--from 2008-09-21T20:00:00" "--from 2008-02-30T00:00:00Z" \
  "--object hubble" "--object 25544 --object 12345" "--threads 0" "--no-such-option"; do
  # shellcheck disable=SC2086  # the arguments are split as written
  bad "$args" --elements "$tle" --observer 51.5,-0.13 --from 2008-09-21T20:00:00Z $args
done
bad "an empty file" --elements "$work/empty.tle" "${place[@]}"
bad "a broken file" --elements "$work/broken.tle" "${place[@]}"
bad "a missing file" --elements "$work/none.tle" "${place[@]}"
bad "no --observer" --elements "$tle"
bad "no --elements" --observer 51.5,-0.13

run version --version
[[ "$(cat "$work/version.csv")" =~ ^znq41-passes\ [0-9] ]] || fail "--version: $(cat "$work/version.csv")"
run help --help
grep -q '^usage: znq41-passes --elements' "$work/help.csv" || fail "--help: $(cat "$work/help.csv")"
exit $failed
