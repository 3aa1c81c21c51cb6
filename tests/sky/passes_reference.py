#!/usr/bin/python3
"""Checks the pass search against a brute force of the same track model.

The brute force is pass_search's (tests/support): the program's track model, a grid of one
second, every rise, set and highest point from a grid of 0.05 s around it, the highest
point then to 0.001 s. Usage: passes_reference.py PROBE. Exits 77 without numpy.
"""
import os
import subprocess
import sys

try:
    import numpy  # noqa: F401 (pass_search needs it)
except ImportError:
    print(f"SKIP: {sys.executable} has no numpy; install python3-numpy")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pass_search import Sky, angle_gap, reference_passes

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


def outlook_of(sky, min_el):
    """The probe's word for the day's outlook, and the passes."""
    always, passes = reference_passes(sky, min_el, SPAN_MIN, FINEST_MIN)
    return ("always_up" if always else "passes" if passes else "no_pass"), passes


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
        outlook, expected = outlook_of(sky, min_el)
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
