#!/usr/bin/python3
"""Checks the pass search against a brute force of the same track model.

The track: longitude L0 + g t, latitude i sin((A0 + w t - N) x pi / 180) with the
program's pi 3.1415925, radius 6359 + h km; the observer on the sphere of 6359 km. The
elevation comes from the observer-to-object vector on a grid of one second, and every
rise, set and highest point from a grid of 0.05 s around it. Usage: passes_reference.py PROBE
"""
import subprocess
import sys

import numpy as np

EARTH_KM = 6359.0
PROGRAM_PI = float(np.float32(3.1415925))
COARSE_MIN = 1.0 / 60
FINE_MIN = 0.05 / 60
FINEST_MIN = 0.001 / 60  # the highest point's azimuth turns fast on a high pass
ZENITH_DEG = 89.9  # above it the azimuth is not defined to compare
TIE_DEG = 1e-5  # a flat top or twin peaks: another moment as high is as good
RISE_SET_S, HIGHEST_S, HIGHEST_DEG, AZIMUTH_DEG = 1.0, 2.0, 0.05, 0.2
GRAZING_DEG = 0.05  # a pass this close to the minimum elevation may last under a second

ORBITS = [  # site lat, lon, heading, inclination, altitude km, minutes on
    (28.45, -80.7, "N", 28.45, 296.32, 0),
    (28.45, -80.7, "N", 28.45, 296.32, 37),
    (28.45, -80.7, "S", 51.6, 420, 0),
    (34.6, -120.7, "N", 90, 800, 10),
    (34.6, -120.7, "S", 98, 700, 5),
    (5, -52.8, "N", 5, 150, 0),
    (28.45, -80.7, "N", 55, 20200, 0),
    (28.45, -80.7, "N", 28.45, 35785, 0),
    (0, -75, "N", 0, 35785, 0),
]
OBSERVERS = [(28.45, -80.7), (0, 0), (51.5, -0.1), (-33.9, 151.2), (64.8, -147.7),
             (89.5, 30), (-89.9, 0), (90, 0), (10, 179.9), (-20, -179.5)]
MIN_ELEVATIONS = [10, 0]
SPAN_MIN = 1440


def unit(lat_deg, lon_deg):
    lat, lon = np.radians(lat_deg), np.radians(lon_deg)
    return np.stack([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)], -1)


class Sky:
    def __init__(self, model, observer):
        self.lon0, self.angle0, self.node, self.incl, self.g, self.w, self.alt = model
        lat, lon = np.radians(observer[0]), np.radians(observer[1])
        self.up = unit(observer[0], observer[1])
        self.north = np.array([-np.sin(lat) * np.cos(lon), -np.sin(lat) * np.sin(lon), np.cos(lat)])
        self.east = np.array([-np.sin(lon), np.cos(lon), 0.0])

    def look(self, t):
        t = np.asarray(t, dtype=float)
        lat = self.incl * np.sin((self.angle0 + self.w * t - self.node) * PROGRAM_PI / 180)
        obj = (EARTH_KM + self.alt) * unit(lat, self.lon0 + self.g * t)
        d = obj - EARTH_KM * self.up
        dist = np.linalg.norm(d, axis=-1)
        elevation = np.degrees(np.arcsin(np.clip(d @ self.up / dist, -1, 1)))
        azimuth = np.degrees(np.arctan2(d @ self.east, d @ self.north)) % 360
        return elevation, azimuth


def fine_crossing(sky, low, min_el):
    t = low + np.arange(0, COARSE_MIN + FINE_MIN / 2, FINE_MIN)
    above = sky.look(t)[0] > min_el
    k = np.nonzero(above[1:] != above[:-1])[0][0]
    return (t[k] + t[k + 1]) / 2


def reference_passes(sky, min_el, span):
    t = np.arange(-span, 2 * span + COARSE_MIN / 2, COARSE_MIN)
    elevation = sky.look(t)[0]
    above = elevation > min_el
    flips = np.nonzero(above[1:] != above[:-1])[0]
    events = [(fine_crossing(sky, t[k], min_el), bool(above[k + 1])) for k in flips]
    stretches, rise, open_stretch = [], None, bool(above[0])
    for minute, rising in events:
        if rising:
            rise, open_stretch = minute, True
        elif open_stretch:
            stretches.append((rise, minute))
            open_stretch = False
    if open_stretch:
        stretches.append((rise, None))
    passes = []
    for rise, set_ in stretches:
        if (set_ is not None and set_ <= 0) or (rise is not None and rise >= span):
            continue
        low = rise if rise is not None else 0.0
        high = set_ if set_ is not None else float(span)
        grid = np.arange(low, high, COARSE_MIN)
        best = grid[np.argmax(sky.look(grid)[0])] if len(grid) else low
        for reach, step in ((COARSE_MIN, FINE_MIN), (FINE_MIN, FINEST_MIN)):
            around = np.clip(best + np.arange(-reach, reach + step / 2, step), low, high)
            best = around[np.argmax(sky.look(around)[0])]
        passes.append((rise, best, set_))
    if len(passes) == 1 and (passes[0][0] is None or passes[0][0] <= 0) and \
            (passes[0][2] is None or passes[0][2] >= span):
        return "always_up", passes
    return ("passes" if passes else "no_pass"), passes


def run_probe(probe, cases):
    lines = "".join(f"{o[0]} {o[1]} {o[2]} {o[3]} {o[4]} {o[5]} {p[0]} {p[1]} {e} {SPAN_MIN}\n"
                    for o, p, e in cases)
    out = subprocess.run([probe], input=lines, capture_output=True, text=True, check=True).stdout
    results, current = [], None
    for line in out.splitlines():
        words = line.split()
        if words[0] == "model":
            current = {"model": tuple(float(x) for x in words[1:]), "passes": []}
        elif words[0] == "outlook":
            current["outlook"] = words[1]
        elif words[0] == "pass":
            v = [None if x == "-" else float(x) for x in words[1:]]
            current["passes"].append([v[0:3], v[3:6], v[6:9]])
        elif words[0] == "end":
            results.append(current)
    return results


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


def main():
    cases = [(o, p, e) for o in ORBITS for p in OBSERVERS for e in MIN_ELEVATIONS]
    results = run_probe(sys.argv[1], cases)
    assert len(results) == len(cases), "the probe answered fewer cases than asked"
    worst = {"rise/set s": 0.0, "rise/set azimuth deg": 0.0, "highest s": 0.0, "highest deg": 0.0,
             "highest azimuth deg": 0.0}
    failures, compared, grazing, ties, zenith = [], 0, 0, 0, 0

    def check(what, error, limit, case):
        worst[what] = max(worst[what], error)
        if error > limit:
            failures.append(f"{case}: {what} off by {error:.4f}")

    for (orbit, observer, min_el), got in zip(cases, results):
        case = f"orbit {orbit} observer {observer} min {min_el}"
        sky = Sky(got["model"], observer)
        outlook, expected = reference_passes(sky, min_el, SPAN_MIN)
        mine = got["passes"]
        # A grazing pass shorter than the reference's grid step: left out on both sides.
        kept = [p for p in mine
                if p[1][1] - min_el > GRAZING_DEG or p[0][0] is None or p[2][0] is None]
        all_expected = expected
        expected = [p for p in expected
                    if sky.look(p[1])[0] - min_el > GRAZING_DEG or p[0] is None or p[2] is None]
        left_out = len(mine) - len(kept) + len(all_expected) - len(expected)
        grazing += left_out
        if got["outlook"] != outlook and not left_out:
            failures.append(f"{case}: outlook {got['outlook']}, reference {outlook}")
        if len(kept) != len(expected):
            failures.append(f"{case}: {len(kept)} passes, reference {len(expected)}")
            continue
        for (rise, high, set_), (r_rise, r_high, r_set) in zip(kept, expected):
            compared += 1
            for point, ref in ((rise, r_rise), (set_, r_set)):
                if (point[0] is None) != (ref is None):
                    failures.append(f"{case}: rise or set {point[0]} against {ref}")
                    continue
                if ref is None:
                    continue
                check("rise/set s", abs(point[0] - ref) * 60, RISE_SET_S, case)
                azimuth_gap = angle_gap(point[2], float(sky.look(ref)[1]))
                check("rise/set azimuth deg", azimuth_gap, AZIMUTH_DEG, case)
            ref_el, ref_az = (float(x) for x in sky.look(r_high))
            mine_el, mine_az = (float(x) for x in sky.look(high[0]))
            check("highest deg", abs(high[1] - ref_el), HIGHEST_DEG, case)
            if abs(high[0] - r_high) * 60 > HIGHEST_S and ref_el - mine_el < TIE_DEG:
                ties += 1  # as high as the reference's moment, elsewhere
                ref_az = mine_az
            else:
                check("highest s", abs(high[0] - r_high) * 60, HIGHEST_S, case)
            if ref_el > ZENITH_DEG:
                zenith += 1
            else:
                if ref_el > 89:  # the azimuth turns too fast near the zenith: the same moment's
                    ref_az = mine_az
                check("highest azimuth deg", angle_gap(high[2], ref_az), AZIMUTH_DEG, case)
    print(f"{len(cases)} cases, {compared} passes compared, {grazing} grazing passes left out, "
          f"{ties} highest points tied elsewhere, {zenith} through the zenith")
    print("worst: " + ", ".join(f"{k} {v:.4f}" for k, v in worst.items()))
    for failure in failures[:40]:
        print("FAIL " + failure)
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
