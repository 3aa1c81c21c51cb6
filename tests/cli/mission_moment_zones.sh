#!/bin/bash
# The mission's moment in UTC follows the zone's rules, daylight saving included: the state
# file's met_zero_utc_s at the local moment of a launch, and the moment a catch-up reaches,
# against date(1)'s reading of the same local time in the same zone.
set -u
runner="$1"
failed=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Seconds from 30 December 1899 to 1 January 1970.
serial_epoch_s=2209161600
ksc='1\n\n\n\n\n'

check() {  # check ZONE NOW KEYS LOCAL_MOMENT LABEL
  local zone=$1 now=$2 keys=$3 local_moment=$4 label=$5
  printf "$keys{stop}" >"$dir/keys"
  if ! TZ=$zone "$runner" --now "$now" --keys "$dir/keys" --state "$dir/state" >/dev/null; then
    echo "FAIL $label: the runner failed"
    failed=1
    return
  fi
  local got expected
  got=$(sed -n 's/^met_zero_utc_s=//p' "$dir/state")
  expected=$(($(TZ=$zone date -d "$local_moment" +%s) + serial_epoch_s))
  if [[ "$got" != "$expected" ]]; then
    echo "FAIL $label: met_zero_utc_s=$got, expected $expected"
    failed=1
  fi
}

ny=America/New_York
check $ny 2026-01-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-01-15 12:00:00" "winter, typed mission time"
check $ny 2026-07-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-07-15 12:00:00" "summer, typed mission time"
# Daylight saving began at 02:00 that day: a launch before it is on standard time, and a
# typed mission time counts real hours, 11 of them back from noon to midnight.
check $ny 2026-03-08T12:00:00 "${ksc}M\n0\n11\n0\n" "2026-03-08 00:00:00" "typed, launched before the change"
check $ny 2026-03-08T12:00:00 "${ksc}\n03/08/2026\n01:30\n" "2026-03-08 01:30:00" "launch time before the change"
check $ny 2026-07-15T12:00:00 '7\n10,0,N\n20,0,E\nN\n\n\n\n' "2026-07-15 12:00:00" "on orbit, summer"
check Australia/Sydney 2026-01-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-01-15 12:00:00" "southern summer"
check UTC 2026-07-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-07-15 12:00:00" "UTC"

# The track's moment when its catch-up has ended (met_zero_utc_s + met_total_min at the
# first key poll after it) is the clock's, by date(1) in the same zone, whatever change of
# summer time lies between the launch and now; a typed mission time ends 8 minutes on.
check_caught_up() {  # check_caught_up ZONE NOW KEYS MINUTES_ON LABEL
  local zone=$1 now=$2 keys=$3 minutes_on=$4 label=$5
  printf "$keys\n\n{cycles 1}{stop}" >"$dir/keys"
  if ! TZ=$zone "$runner" --now "$now" --keys "$dir/keys" --state "$dir/state" >/dev/null; then
    echo "FAIL $label: the runner failed"
    failed=1
    return
  fi
  local zero total caught_up got expected
  zero=$(sed -n 's/^met_zero_utc_s=//p' "$dir/state")
  total=$(sed -n 's/^met_total_min=//p' "$dir/state")
  caught_up=$(sed -n 's/^catching_up=//p' "$dir/state")
  got=$((zero + total * 60))
  expected=$(($(TZ=$zone date -d "${now/T/ }" +%s) + serial_epoch_s + minutes_on * 60))
  if [[ "$caught_up" != 0 || "$got" != "$expected" ]]; then
    echo "FAIL $label: catching_up=$caught_up, moment $got, expected $expected"
    failed=1
  fi
}

check_caught_up $ny 2026-03-10T12:00:00 "${ksc}\n03/07/2026\n12:00\n" 0 "launch before spring's change"
check_caught_up $ny 2026-03-10T12:00:00 "${ksc}M\n3\n0\n0\n" 8 "typed, before spring's change"
check_caught_up $ny 2026-03-08T05:00:00 "${ksc}\n\n00:00\n" 0 "launch at midnight, spring"
check_caught_up $ny 2026-11-01T05:00:00 "${ksc}\n\n00:00\n" 0 "launch at midnight, autumn"
check_caught_up $ny 2026-11-03T12:00:00 "${ksc}M\n3\n0\n0\n" 8 "typed, before autumn's change"
check_caught_up Australia/Sydney 2026-04-06T12:00:00 "${ksc}\n04/04/2026\n12:00\n" 0 \
  "Sydney, launch before autumn's change"
check_caught_up Australia/Lord_Howe 2026-10-05T12:00:00 "${ksc}\n10/03/2026\n12:00\n" 0 \
  "Lord Howe, launch before spring's half hour"
check_caught_up Australia/Lord_Howe 2026-04-06T12:00:00 "${ksc}M\n2\n0\n0\n" 8 \
  "Lord Howe, typed, before autumn's half hour"

# The pass list after such a catch-up starts a minute past the clock's local time.
printf "${ksc}\n03/07/2026\n12:00\n\n\n{cycles 1}P{wait 1}\n{wait 1}\n{wait 1}\n{wait 1}{stop}" \
  >"$dir/keys"
TZ=$ny "$runner" --now 2026-03-10T12:00:00 --keys "$dir/keys" --out "$dir/out" >/dev/null
expected_from=" NEXT 24 HOURS FROM 10-Mar-2026 12:01:00, LOCAL TIME UTC-04:00"
if ! grep -qxF -- "$expected_from" "$dir/out/final.txt"; then
  echo "FAIL the pass list after spring's change: $(grep 'NEXT 24' "$dir/out/final.txt")"
  failed=1
fi

# Winter and summer in one zone differ by daylight saving's hour.
for now in 2026-01-15T12:00:00 2026-07-15T12:00:00; do
  printf "${ksc}M\n0\n0\n0\n{stop}" >"$dir/keys"
  TZ=$ny "$runner" --now "$now" --keys "$dir/keys" --state "$dir/state-$now" >/dev/null
done
winter=$(sed -n 's/^met_zero_utc_s=//p' "$dir/state-2026-01-15T12:00:00")
summer=$(sed -n 's/^met_zero_utc_s=//p' "$dir/state-2026-07-15T12:00:00")
days_apart=$((181 * 86400))
if [[ $((summer - winter)) -ne $((days_apart - 3600)) ]]; then
  echo "FAIL summer less winter is $((summer - winter)) s, expected $((days_apart - 3600))"
  failed=1
fi
exit $failed
