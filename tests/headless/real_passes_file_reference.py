#!/usr/bin/python3
"""The runner's real passes (P for a track --elements started) against python3-sgp4.

Usage: /usr/bin/python3 real_passes_file_reference.py RUNNER

The runner, in TZ=UTC with --now near the space station's element set of 2019-12-09, starts
from the set, lists the passes over several places with P and writes them with --passes.
python3-sgp4 (Vallado's SGP4) seen from the same places on WGS-84, searched by the brute
force of tests/sky/real_passes_reference.py, must give the same passes: every one that lies
wholly within the day listed, rise and set within 1 s (the file's whole seconds), the highest
point within 2 s and 0.05 degree, and the visible flag where no margin could change it.
Exits 77 without sgp4, erfa or numpy.
"""
import csv
import datetime
import io
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sky"))
import real_passes_reference as ref  # noqa: E402  (exits 77 without sgp4 or erfa)

NAME = "ISS (ZARYA)"
LINE1 = "1 25544U 98067A   19343.69339541  .00001764  00000-0  38792-4 0  9991"
LINE2 = "2 25544  51.6439 211.2001 0007417  17.6667  85.6398 15.50103472202482"
NOW = "2019-12-09T18:00:00"
PLACES = [("51.5074", "-0.1278"), ("39.74", "-104.99"), ("-33.87", "151.21"),
          ("69.65", "18.96"), ("-0.18", "-78.47")]
MIN_ELEVATION = 10.0
# A list starts at the moment of the track's point when P is pressed, a few seconds after
# the clock's start: passes this near the day's ends may lie on either side of them.
EDGE_MIN = 3.0
RISE_SET_S, HIGHEST_S, HIGHEST_DEG = 1.0, 2.0, 0.05


def utc_minutes(text, start):
    moment = datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ")
    return (moment - start).total_seconds() / 60.0


def main():
    runner = sys.argv[1]
    start = datetime.datetime.strptime(NOW, "%Y-%m-%dT%H:%M:%S")
    keys = "\n\n" + "".join(f"P{{wait 1}}{lat}\n{{wait 1}}{lon}\n{{wait 1}}{MIN_ELEVATION:g}\n"
                            "{wait 1}x{wait 1}" for lat, lon in PLACES) + "{stop}"
    with tempfile.TemporaryDirectory() as folder:
        elements = os.path.join(folder, "iss.tle")
        with open(elements, "w") as file:
            file.write(f"{NAME}\n{LINE1}\n{LINE2}\n")
        passes = os.path.join(folder, "passes.csv")
        subprocess.run([runner, "--now", NOW, "--elements", elements, "--keys", "-",
                        "--passes", passes], input=keys, text=True, capture_output=True,
                       check=True, env=dict(os.environ, TZ="UTC"))
        rows = list(csv.DictReader(io.StringIO(open(passes).read())))

    epoch_serial = ref.Track(LINE1, LINE2, 0.0).epoch_serial
    start_serial = (start - datetime.datetime(1899, 12, 30)).total_seconds() / 86400.0
    failures, compared, visible_compared = [], 0, 0
    for lat, lon in PLACES:
        mine = [r for r in rows if (r["observer_lat_deg"], r["observer_lon_deg"]) ==
                (f"{float(lat):.2f}", f"{float(lon):.2f}")]
        for r in mine:
            if (r["source"], r["object"], r["catalogue_number"]) != ("elements", NAME, "25544"):
                failures.append(f"{lat},{lon}: a row from {r['source']} {r['object']}")
        track = ref.Track(LINE1, LINE2, start_serial - epoch_serial)
        place = ref.Place(float(lat), float(lon))
        _, _, expected = ref.reference_passes(track, place, MIN_ELEVATION, ref.SPAN_MIN)
        for rise, highest, set_, low, high in expected:
            if rise is None or set_ is None or rise < EDGE_MIN or set_ > ref.SPAN_MIN - EDGE_MIN:
                continue
            found = [r for r in mine if r["rise_utc"] and
                     abs(utc_minutes(r["rise_utc"], start) - rise) * 60 <= RISE_SET_S]
            where = f"{lat},{lon} rising {start + datetime.timedelta(minutes=rise)}"
            if len(found) != 1:
                failures.append(f"{where}: {len(found)} rows")
                continue
            r = found[0]
            compared += 1
            set_off = abs(utc_minutes(r["set_utc"], start) - set_) * 60
            high_off = abs(utc_minutes(r["highest_utc"], start) - highest) * 60
            el = place.look(track.fixed([highest])[0])[0][0]
            el_off = abs(float(r["highest_elevation_deg"]) - el)
            if set_off > RISE_SET_S or high_off > HIGHEST_S or el_off > HIGHEST_DEG:
                failures.append(f"{where}: set {set_off:.2f} s, highest {high_off:.2f} s and "
                                f"{el_off:.3f} deg off")
            visible, uncertain = ref.reference_visible(track, place, low, high)
            if not uncertain:
                visible_compared += 1
                if (r["visible"] == "1") != visible:
                    failures.append(f"{where}: visible {r['visible']}, reference {int(visible)}")
        listed_within = [r for r in mine if r["rise_utc"] and r["set_utc"] and
                         EDGE_MIN <= utc_minutes(r["rise_utc"], start) and
                         utc_minutes(r["set_utc"], start) <= ref.SPAN_MIN - EDGE_MIN]
        reference_within = [p for p in expected if p[0] is not None and p[2] is not None and
                            EDGE_MIN <= p[0] and p[2] <= ref.SPAN_MIN - EDGE_MIN]
        if len(listed_within) != len(reference_within):
            failures.append(f"{lat},{lon}: {len(listed_within)} passes listed within the day, "
                            f"{len(reference_within)} real ones")
    print(f"{compared} passes compared over {len(PLACES)} places, {visible_compared} visible "
          "flags")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
