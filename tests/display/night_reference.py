#!/usr/bin/python3
"""The night over the map against the Sun of ERFA (python3-erfa).

Usage: /usr/bin/python3 night_reference.py NIGHT_PROBE_PROGRAM

For a few moments and display types the probe shades the map as the program does, for the
middle of the step of whole minutes the moment lies in (a step in which the Sun moves west by
more than a pixel: 3 minutes on the 640-pixel maps, 7 on the CGA map, 5 on the whole
320-pixel screen); here every pixel's centre gets the Sun's elevation at that moment from
ERFA's Sun (sun_reference.erfa_sun) and the map window laid on the viewport: day at or
above the horizon, civil twilight down to 6 degrees below, night under that. In the 16-colour modes each pixel's shade must be that one,
in the 4-colour mode each shaded pixel's, with the pattern's density in every 4 x 4 block
of one kind (4 night pixels, 2 twilight, none by day). A pixel may differ only within
TOLERANCE_DEG of a boundary (the program's Sun is good to about 0.01 degree). The Sun's sign
must be centred within a pixel of the subsolar point at the moment itself. Exits 77 when this
python has no erfa.
"""
import math
import os
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sky"))

try:
    import erfa
    import numpy as np
    from sun_reference import erfa_sun, julian_date_utc
except ImportError as missing:
    print(f"SKIP: {sys.executable} has no erfa or numpy ({missing}); "
          "install python3-erfa and python3-numpy")
    sys.exit(77)

TOLERANCE_DEG = 0.03
TWILIGHT_DEPTH_DEG = 6.0
DENSITY = {"n": 4, "t": 2, ".": 0}  # shaded pixels of a 4 x 4 block, in the 4-colour mode
STEP_MIN = {"V": 3, "E": 3, "C": 7, "X": 5}

# (display type, moment in UTC, mission minutes after it)
CASES = [
    ("V", (2024, 6, 20, 20, 51, 0), 0),       # June solstice: polar day in the north
    ("E", (2024, 12, 21, 9, 21, 0), 37),      # December solstice, the mission 37 minutes on
    ("C", (2024, 3, 20, 3, 6, 0), 0),         # March equinox
    ("V", (1800, 1, 1, 12, 0, 0), 1440),      # a day into 1800
    ("C", (2077, 8, 1, 18, 30, 0), 90),
    ("X", (1987, 4, 10, 0, 0, 0), 0),         # no viewport: the whole screen is the map
]


def expected_kind(elevation):
    return np.where(elevation >= 0, ".", np.where(elevation >= -TWILIGHT_DEPTH_DEG, "t", "n"))


def near_boundary(elevation):
    return (np.abs(elevation) < TOLERANCE_DEG) | (np.abs(elevation + TWILIGHT_DEPTH_DEG) < TOLERANCE_DEG)


def check(case, header, rows, sign, serial_zero):
    kind, moment, minutes = case
    _, width, height, x1, y1, x2, y2, colours, shaded = header.split()
    width, height, x1, y1, x2, y2, colours = map(int, (width, height, x1, y1, x2, y2, colours))
    shaded_jd = float(shaded) + serial_zero
    shown = np.array([list(r) for r in rows])
    assert shown.shape == (height, width), shown.shape
    jd = julian_date_utc(*moment) + minutes / 1440.0
    step = STEP_MIN[kind]
    failures = []
    start = math.floor(round((jd - serial_zero) * 1440, 6) / step) * step
    if abs((shaded_jd - serial_zero) * 1440 - (start + step / 2)) > 1e-4:
        failures.append(f"shaded for {(shaded_jd - jd) * 1440:+.3f} min, not its step's middle")
    sun = erfa_sun(shaded_jd, 0.0, 0.0)["vector"]
    sun_now = erfa_sun(jd, 0.0, 0.0)["vector"]
    xs = np.arange(width)
    ys = np.arange(height)
    lon = np.radians(-180.0 + (xs - x1) * 360.0 / (x2 - x1))
    lat = np.radians(90.0 - (ys - y1) * 180.0 / (y2 - y1))
    sine = (np.cos(lat)[:, None] * (np.cos(lon) * sun[0] + np.sin(lon) * sun[1])[None, :]
            + np.sin(lat)[:, None] * sun[2])
    elevation = np.degrees(np.arcsin(np.clip(sine, -1, 1)))
    expected = expected_kind(elevation)
    inside = np.zeros((height, width), dtype=bool)
    inside[y1:y2 + 1, x1:x2 + 1] = True
    if (shown[~inside] != ".").any():
        failures.append("shade outside the map")
    if colours == 16:
        wrong = inside & (shown != expected) & ~near_boundary(elevation)
    else:
        wrong = inside & (shown != ".") & (shown != expected) & ~near_boundary(elevation)
        for by in range(y1 - y1 % 4 + 4, y2 - 3, 4):
            for bx in range(x1 - x1 % 4 + 4, x2 - 3, 4):
                block = expected[by:by + 4, bx:bx + 4]
                if (block != block[0, 0]).any() or near_boundary(elevation[by:by + 4, bx:bx + 4]).any():
                    continue
                count = int((shown[by:by + 4, bx:bx + 4] != ".").sum())
                if count != DENSITY[block[0, 0]]:
                    failures.append(f"block at {bx},{by}: {count} shaded in {block[0, 0]!r}")
    if wrong.any():
        y, x = np.argwhere(wrong)[0]
        failures.append(f"{int(wrong.sum())} pixels shaded wrongly, first {x},{y}: "
                        f"{shown[y, x]!r} at elevation {elevation[y, x]:.4f}")
    if (expected[inside] == "n").any() and not (shown == "n").any():
        failures.append("no night shown")
    sub_x = x1 + (math.degrees(math.atan2(sun_now[1], sun_now[0])) + 180.0) * (x2 - x1) / 360.0
    sub_y = y2 - (math.degrees(math.asin(sun_now[2])) + 90.0) * (y2 - y1) / 180.0
    if x1 + 4 < sub_x < x2 - 4 and y1 + 4 < sub_y < y2 - 4:
        if abs(sign[0] - sub_x) > 1 or abs(sign[1] - sub_y) > 1:
            failures.append(f"Sun's sign at {sign}, subsolar point at {sub_x:.2f},{sub_y:.2f}")
    name = f"{kind} {moment} +{minutes} min"
    for failure in failures:
        print(f"FAIL: {name}: {failure}")
    if not failures:
        print(f"ok: {name}: {int(inside.sum())} pixels, "
              f"{int((shown == 'n').sum())} night, {int((shown == 't').sum())} twilight")
    return not failures


def main():
    serial_zero = sum(erfa.cal2jd(1899, 12, 30))
    lines = []
    for kind, moment, minutes in CASES:
        seconds = round((julian_date_utc(*moment) - serial_zero) * 86400)
        lines.append(f"{kind} {seconds} {minutes}\n")
    run = subprocess.run([sys.argv[1]], input="".join(lines), capture_output=True, text=True,
                         check=True)
    out = run.stdout.splitlines()
    ok = True
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", erfa.ErfaWarning)  # epv00 outside 1900-2100
        at = 0
        for case in CASES:
            header = out[at]
            height = int(header.split()[2])
            rows = out[at + 1:at + 1 + height]
            sign = tuple(float(v) for v in out[at + 1 + height].split()[1:])
            at += height + 2
            ok &= check(case, header, rows, sign, serial_zero)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
