#!/usr/bin/python3
"""Checks the runner's --passes file against a brute force of the track and the Sun.

Each case runs the runner: an on-orbit start, a few tracking cycles, then P with an
observer's answers. The track model is taken from the trace row of the moment the list
was made (the point the state held then) and the node from the state file. The passes
come from pass_search's brute force (tests/support), the highest point refined to 0.002 s;
the Sun from the Astronomical Almanac's low-precision formulas; the Earth's shadow a
cylinder. Usage: passes_file_reference.py RUNNER
"""
import collections
import csv
import datetime
import io
import os
import re
import subprocess
import sys
import tempfile
import zoneinfo

try:
    import numpy as np
    zoneinfo.ZoneInfo("Europe/London")
except (ImportError, zoneinfo.ZoneInfoNotFoundError) as missing:
    print(f"SKIP: {sys.executable} has no numpy or no time-zone data ({missing}); "
          "install python3-numpy and tzdata")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pass_search import COARSE_MIN, EARTH_KM, Sky, angle_gap, reference_passes, unit

SPAN_MIN = 1440
FINEST_MIN = 0.002 / 60
RISE_SET_S, HIGHEST_S, HIGHEST_DEG, AZIMUTH_DEG = 2.0, 5.0, 0.1, 0.5
GRAZING_DEG = 0.05  # a pass this close to the minimum elevation may last under a second
ZENITH_DEG = 89.0  # above it the highest point's azimuth turns too fast to compare
TIE_DEG = 1e-4  # a flat top: another moment as high is as good
DARK_DEG = -6.0
SUN_MARGIN_DEG = 0.1  # the Sun's place is good to about 0.01 degree, either formula
SHADOW_MARGIN_KM = 10.0
SHORTEST_SIGHT_S = 30  # a sight shorter than this may fall between the program's samples
SERIAL_ZERO = datetime.datetime(1899, 12, 30, tzinfo=datetime.timezone.utc)
NOW = "2026-12-20T21:00:00"


def on_orbit(lat, lon, heading, altitude, inclination):
    return f"7\n{lat}\n{lon}\n{heading}\n\n{altitude}\n{inclination}\n\n\n"


# The list is made in Slow mode's wait poll after `cycles` cycles, or in Quick mode's step
# poll of the cycle after them; `typed` is what the answers stand for.
# The screen's times are checked against the file's in the case's zone, from `now` there.
Case = collections.namedtuple(
    "Case", "name start mode cycles observer min_el typed under_way zone now",
    defaults=(False, "UTC", NOW))
KSC = on_orbit("28,27,N", "80,42,W", "N", "400K", 51.6)
SUN_SYNC = on_orbit("34,36,N", "120,42,W", "S", "700K", 98)
POLAR = on_orbit("0,0,N", "10,0,E", "N", "800K", 90)
CASES = [
    Case("KSC, defaults, Slow", KSC, "slow", 3, ("", ""), "", (28.45, -80.7, 10)),
    # The start is over the observer: the list begins with a pass under way, risen before it.
    Case("a pass under way", KSC, "slow", 1, ("28", "-80"), "", (28, -80, 10), under_way=True),
    Case("low latitude, Quick", KSC, "quick", 5, ("5", "-52.8"), "0", (5, -52.8, 0)),
    Case("high latitude", SUN_SYNC, "slow", 2, ("64.8", "-147.7"), "10", (64.8, -147.7, 10)),
    Case("southern, Quick", SUN_SYNC, "quick", 7, ("-33.9", "151.2"), "20", (-33.9, 151.2, 20)),
    Case("polar orbit, near the pole", POLAR, "slow", 2, ("89.5", "30"), "10", (89.5, 30, 10)),
    Case("polar orbit, equator", POLAR, "quick", 3, ("0", "0"), "", (0, 0, 10)),
    Case("out of reach", KSC, "slow", 2, ("-75", "0"), "", (-75, 0, 10)),
    Case("geostationary overhead", on_orbit("0,0,N", "20,0,E", "N", "35785K", 0), "slow", 2,
         ("0", "20"), "", (0, 20, 10)),
    Case("minimum elevation 90", KSC, "slow", 2, ("", ""), "90", (28.45, -80.7, 90)),
    # Summer time begins at 01:00 UTC on 29 March 2026, within the list's 24 hours.
    Case("London as summer time begins", SUN_SYNC, "slow", 2, ("51.5", "-0.1"), "",
         (51.5, -0.1, 10), zone="Europe/London", now="2026-03-28T20:00:00"),
    Case("Kathmandu, 45 minutes off the hour", SUN_SYNC, "quick", 4, ("27.7", "85.3"), "",
         (27.7, 85.3, 10), zone="Asia/Kathmandu"),
]


def script_for(start, mode, cycles, observer, min_el):
    keys = start + ("q" if mode == "quick" else "") + f"{{cycles {cycles}}}P{{wait 1}}"
    for answer in (*observer, min_el):
        keys += answer + "\n{wait 1}"
    return keys + "{snap list}x{cycles 1}{stop}"


def run(runner, case, folder):
    paths = {name: os.path.join(folder, name) for name in ("keys", "passes.csv", "trace.csv",
                                                          "state.txt", "list.txt")}
    with open(paths["keys"], "w") as f:
        f.write(script_for(case.start, case.mode, case.cycles, case.observer, case.min_el))
    subprocess.run([runner, "--now", case.now, "--keys", paths["keys"], "--passes",
                    paths["passes.csv"], "--trace", paths["trace.csv"], "--state",
                    paths["state.txt"], "--out", folder], check=True, capture_output=True,
                   env=dict(os.environ, TZ=case.zone))
    with open(paths["list.txt"]) as f:
        screen = f.read().splitlines()
    with open(paths["passes.csv"]) as f:
        passes = f.read()
    with open(paths["trace.csv"]) as f:
        trace = list(csv.DictReader(f))
    with open(paths["state.txt"]) as f:
        state = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return passes, trace, state, screen


def sun_unit(seconds):
    """The Sun's direction in Earth-fixed axes at seconds UTC since 30 December 1899."""
    n = np.asarray(seconds, dtype=float) / 86400.0 - 36524.5  # days since J2000.0
    mean_lon = np.radians(280.460 + 0.9856474 * n)
    anomaly = np.radians(357.528 + 0.9856003 * n)
    ecliptic_lon = mean_lon + np.radians(1.915 * np.sin(anomaly) + 0.020 * np.sin(2 * anomaly))
    obliquity = np.radians(23.439 - 0.0000004 * n)
    ra = np.arctan2(np.cos(obliquity) * np.sin(ecliptic_lon), np.cos(ecliptic_lon))
    dec = np.arcsin(np.sin(obliquity) * np.sin(ecliptic_lon))
    gmst = np.radians(280.46061837 + 360.98564736629 * n)
    return unit(np.degrees(dec), np.degrees(ra - gmst))


class SeenSky(Sky):
    """The track model as Sky's, with the list's moment to place the Sun."""

    def __init__(self, model, observer, t0_s):
        super().__init__(model, observer)
        self.t0_s = t0_s

    def seen(self, t, margin):
        """Observer dark and object lit at minutes t, `margin` times the margins harder."""
        sun = sun_unit(self.t0_s + np.asarray(t) * 60)
        sun_elevation = np.degrees(np.arcsin(np.clip(sun @ self.up, -1, 1)))
        dark = sun_elevation < DARK_DEG - margin * SUN_MARGIN_DEG
        r = self.position(t)
        along = np.sum(r * sun, axis=-1)
        off_axis = np.linalg.norm(r - along[..., None] * sun, axis=-1)
        lit = (along > margin * SHADOW_MARGIN_KM) | (off_axis > EARTH_KM + margin *
                                                     SHADOW_MARGIN_KM)
        return dark & lit

    def visibility(self, low, high):
        """Whether the pass is seen from minutes low to high: None where the Sun's
        margins or a short sight leave it open."""
        sight = np.arange(low, high, COARSE_MIN)
        surely = int(np.count_nonzero(self.seen(sight, 1)))
        maybe = int(np.count_nonzero(self.seen(sight, -1)))
        return True if surely >= SHORTEST_SIGHT_S else False if maybe == 0 else None


def minutes_of(text, t0_s):
    if text == "":
        return None
    moment = datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ").replace(
        tzinfo=datetime.timezone.utc)
    return ((moment - SERIAL_ZERO).total_seconds() - t0_s) / 60


COMPASS = "N NNE NE ENE E ESE SE SSE S SSW SW WSW W WNW NW NNW".split()
PASS_ROW = re.compile(r"^ (\d\d-\w{3}-\d{4})  (\S{8})  (\S+) +(\S{8}) +(\S+)  (\S{8})  (\S+)"
                      r"(?: +(VISIBLE))?$")


def local_texts(utc_text, zone):
    """The date and time of a UTC text of the file on the zone's clock."""
    if utc_text == "":
        return None, "--:--:--"
    moment = datetime.datetime.strptime(utc_text, "%Y-%m-%dT%H:%M:%SZ").replace(
        tzinfo=datetime.timezone.utc).astimezone(zoneinfo.ZoneInfo(zone))
    return moment.strftime("%d-%b-%Y"), moment.strftime("%H:%M:%S")


def compass_fits(text, azimuth_text):
    """The point named, or one next to it where the azimuth lies on their boundary."""
    if azimuth_text == "":
        return text == "--"
    sector = (float(azimuth_text) + 11.25) / 22.5
    names = {COMPASS[int(np.floor(sector + d)) % 16] for d in (-0.001, 0, 0.001)}
    return text in names


def check_screen(case, rows, screen, t0_s, failures):
    """The page's rows say what the file says, in the zone's local time."""
    name = case.name
    start = (SERIAL_ZERO + datetime.timedelta(seconds=t0_s)).astimezone(
        zoneinfo.ZoneInfo(case.zone))
    offset = int(start.utcoffset().total_seconds()) // 60
    span = (f" NEXT 24 HOURS FROM {start.strftime('%d-%b-%Y %H:%M:%S')}, LOCAL TIME UTC"
            f"{'-' if offset < 0 else '+'}{abs(offset) // 60:02d}:{abs(offset) % 60:02d}")
    if span not in screen:
        failures.append(f"{name}: no line {span!r} on the page: {screen[:4]}")
    shown = [PASS_ROW.match(line) for line in screen if PASS_ROW.match(line)]
    if len(shown) != len(rows):
        failures.append(f"{name}: {len(shown)} passes on the page, {len(rows)} in the file")
        return
    for match, r in zip(shown, rows):
        date, rise = local_texts(r["rise_utc"], case.zone)
        high_date, highest = local_texts(r["highest_utc"], case.zone)
        _, set_ = local_texts(r["set_utc"], case.zone)
        want = (date or high_date, rise, highest, set_)
        got = (match[1], match[2], match[4], match[6])
        if got != want:
            failures.append(f"{name}: the page shows {got}, the file {want}")
        # One decimal on the page, two in the file: each the exact value rounded.
        if abs(float(match[5]) - float(r["highest_elevation_deg"])) > 0.051:
            failures.append(f"{name}: the page shows {match[5]} degrees, the file {r}")
        if not compass_fits(match[3], r["rise_azimuth_deg"]) or \
                not compass_fits(match[7], r["set_azimuth_deg"]):
            failures.append(f"{name}: directions {match[3]} {match[7]} for {r}")
        if bool(match[8]) != (r["visible"] == "1"):
            failures.append(f"{name}: VISIBLE on the page and the file differ: {r}")


def check_case(case, passes_text, trace, state, screen, failures, worst, seen_visible):
    name, mode, cycles = case.name, case.mode, case.cycles
    obs_lat, obs_lon, min_el = case.typed
    lines = passes_text.splitlines()
    if not lines or lines[0] != ("observer_lat_deg,observer_lon_deg,min_elevation_deg,rise_utc,"
                                 "rise_azimuth_deg,highest_utc,highest_elevation_deg,"
                                 "highest_azimuth_deg,set_utc,set_azimuth_deg,visible,source,"
                                 "object,catalogue_number"):
        failures.append(f"{name}: the header is {lines[:1]}")
        return 0
    rows = list(csv.DictReader(io.StringIO(passes_text)))
    for r in rows:
        if (r["source"], r["object"], r["catalogue_number"]) != ("model", "", ""):
            failures.append(f"{name}: a typed orbit's pass from {r['source']} {r['object']}")
    row = trace[cycles - 1 if mode == "slow" else cycles]  # the point the list was made from
    t0_s = float(row["met_zero_utc_s"]) + 60 * float(row["met_total_min"])
    model = tuple(float(row[k]) for k in ("sub_lon_deg", "orbit_angle_deg")) + \
        (float(state["node_lon_deg"]),) + tuple(float(row[k]) for k in (
            "inclination_deg", "ground_rate_deg", "orbit_rate_deg", "working_altitude_km"))
    sky = SeenSky(model, (obs_lat, obs_lon), t0_s)
    check_screen(case, rows, screen, t0_s, failures)
    always, expected = False, []  # nothing stands above 90 degrees
    if min_el < 90:  # (rise, highest, set, visible) in minutes from the list's moment
        always, expected = reference_passes(sky, min_el, SPAN_MIN, FINEST_MIN, sky.visibility)

    def check(what, error, limit):
        worst[what] = max(worst.get(what, 0.0), error)
        if error > limit:
            failures.append(f"{name}: {what} off by {error:.3f}")

    for r in rows:
        for key, value in (("observer_lat_deg", obs_lat), ("observer_lon_deg", obs_lon),
                           ("min_elevation_deg", min_el)):
            if abs(float(r[key]) - value) > 0.005:
                failures.append(f"{name}: {key} {r[key]}, typed {value}")
        if any("nan" in v.lower() for v in r.values()):
            failures.append(f"{name}: {r}")
    mine = [(minutes_of(r["rise_utc"], t0_s), minutes_of(r["highest_utc"], t0_s),
             minutes_of(r["set_utc"], t0_s), r) for r in rows]
    grazing = lambda high: sky.look(high)[0] - min_el <= GRAZING_DEG
    kept = [p for p in mine if not (grazing(p[1]) and p[0] is not None and p[2] is not None)]
    expected = [p for p in expected
                if not (grazing(p[1]) and p[0] is not None and p[2] is not None)]
    if len(kept) != len(expected):
        failures.append(f"{name}: {len(kept)} passes, reference {len(expected)}")
        return 0
    if always and not (len(rows) == 1 and rows[0]["rise_utc"] == "" and rows[0]["set_utc"] == ""):
        failures.append(f"{name}: never sets, but listed {rows}")
    if case.under_way and not (kept and kept[0][0] is not None and kept[0][0] < 0):
        failures.append(f"{name}: the first pass did not rise before the list's moment")
    visible_checked = 0
    for (rise, high, set_, r), (r_rise, r_high, r_set, r_visible) in zip(kept, expected):
        for point, ref, column in ((rise, r_rise, "rise"), (set_, r_set, "set")):
            if (point is None) != (ref is None):
                failures.append(f"{name}: {column} {r[column + '_utc']} against {ref}")
                continue
            if ref is None:
                if r[column + "_azimuth_deg"] != "":
                    failures.append(f"{name}: an azimuth for no {column}")
                continue
            check("rise/set s", abs(point - ref) * 60, RISE_SET_S)
            check("rise/set azimuth deg",
                  angle_gap(float(r[column + "_azimuth_deg"]), float(sky.look(ref)[1])),
                  AZIMUTH_DEG)
        ref_el, ref_az = (float(x) for x in sky.look(r_high))
        mine_el = float(sky.look(high)[0])
        check("highest deg", abs(float(r["highest_elevation_deg"]) - ref_el), HIGHEST_DEG)
        if ref_el - mine_el > TIE_DEG:
            check("highest s", abs(high - r_high) * 60, HIGHEST_S)
        if ref_el < ZENITH_DEG:
            check("highest azimuth deg", angle_gap(float(r["highest_azimuth_deg"]), ref_az),
                  AZIMUTH_DEG)
        if r_visible is not None:
            visible_checked += 1
            seen_visible[r_visible] = seen_visible.get(r_visible, 0) + 1
            if r["visible"] != ("1" if r_visible else "0"):
                failures.append(f"{name}: visible {r['visible']} at {r['highest_utc']}, "
                                f"reference {int(r_visible)}")
    return visible_checked


def main():
    runner = sys.argv[1]
    failures, worst, compared, visible_checked, seen_visible = [], {}, 0, 0, {}
    with tempfile.TemporaryDirectory() as folder:
        for case in CASES:
            passes, trace, state, screen = run(runner, case, folder)
            visible_checked += check_case(case, passes, trace, state, screen, failures, worst,
                                          seen_visible)
            compared += len(passes.splitlines()) - 1
    print(f"{len(CASES)} cases, {compared} passes listed, {visible_checked} visible flags compared "
          f"({seen_visible.get(True, 0)} visible)")
    if not (seen_visible.get(True) and seen_visible.get(False)):
        failures.append("the cases compare no visible pass, or no pass that is not")
    print("worst: " + ", ".join(f"{k} {v:.3f}" for k, v in worst.items()))
    for failure in failures[:40]:
        print("FAIL " + failure)
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
