#!/bin/bash
# The mission's moment in UTC follows the zone's rules, daylight saving included, at the
# local moment of mission time 0: the state file's met_zero_utc_s against date(1)'s
# reading of the same local time in the same zone.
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
# Daylight saving began at 02:00 that day: a launch before it is on standard time.
check $ny 2026-03-08T12:00:00 "${ksc}M\n0\n12\n0\n" "2026-03-08 00:00:00" "typed, launched before the change"
check $ny 2026-03-08T12:00:00 "${ksc}\n03/08/2026\n01:30\n" "2026-03-08 01:30:00" "launch time before the change"
check $ny 2026-07-15T12:00:00 '7\n10,0,N\n20,0,E\nN\n\n\n\n' "2026-07-15 12:00:00" "on orbit, summer"
check Australia/Sydney 2026-01-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-01-15 12:00:00" "southern summer"
check UTC 2026-07-15T12:00:00 "${ksc}M\n0\n0\n0\n" "2026-07-15 12:00:00" "UTC"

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
