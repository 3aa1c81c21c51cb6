#!/usr/bin/python3
"""The real track over the map (key T) against python3-sgp4 (Vallado's SGP4).

Usage: /usr/bin/python3 real_track_reference.py REAL_TRACK_PROBE ELEMENT_FILE

For element sets of the file (low, polar, retrograde, high) at moments near their epochs, on
every display type: the point below the object a revolution either side of the moment,
every 5 s from python3-sgp4 in TEME, turned to the Earth by ERFA's sidereal time of 1982
(gmst82, UT1 taken as UTC) and put on the WGS-84 ellipsoid (gc2gd), is drawn: every pixel
of the track's colour lies within 1.5 px of it (the point now's mark aside), and every
point of it on the map has a drawn pixel within 1.5 px.
Exits 77 when this python has no sgp4 or no erfa.
"""
import math
import subprocess
import sys

try:
    import erfa
    import numpy as np
    from sgp4.api import WGS72, Satrec
except ImportError as missing:
    print(f"SKIP: {sys.executable} lacks sgp4, erfa or numpy ({missing}); "
          "install python3-sgp4, python3-erfa and python3-numpy")
    sys.exit(77)

TOLERANCE_PX = 1.5
STEP_S = 5.0
# The mark's corners lie 3 px along and across from its centre, which is rounded to a pixel.
MARK_RADIUS_PX = 5.0
SERIAL_ZERO_JD = 2415018.5
# (catalogue number, UTC moment as Y, M, D, h, m, s)
CASES = [
    ("25544", (2008, 9, 21, 20, 0, 0)),
    ("25544", (2008, 9, 22, 3, 17, 30)),
    ("99901", (2024, 6, 28, 12, 0, 0)),   # retrograde, 143 degrees
    ("99904", (2024, 7, 29, 6, 0, 0)),    # near-polar
]
TYPES = ["V", "E", "C", "X"]


def read_sets(path):
    lines = [line.rstrip("\n") for line in open(path) if line.strip()]
    sets = {}
    for i, line in enumerate(lines):
        if line.startswith("1 ") and i + 1 < len(lines) and lines[i + 1].startswith("2 "):
            sets[line[2:7].strip().lstrip("0")] = (line, lines[i + 1])
    return sets


def real_points(sat, jd_mid, revolution_days):
    """The (lon, lat) in degrees every STEP_S over a revolution either side; None on a fault."""
    count = int(revolution_days * 86400 / STEP_S)
    points = []
    for k in range(-count, count + 1):
        fr = k * STEP_S / 86400.0
        jd = jd_mid
        error, r, _ = sat.sgp4(jd, fr)
        if error:
            points.append(None)
            continue
        g = erfa.gmst82(jd, fr)
        x = math.cos(g) * r[0] + math.sin(g) * r[1]
        y = -math.sin(g) * r[0] + math.cos(g) * r[1]
        lon, lat, _ = erfa.gc2gd(1, np.array([x, y, r[2]]) * 1000.0)
        points.append((math.degrees(lon), math.degrees(lat)))
    return points


def segments_px(points, to_px):
    """Segments between consecutive points on the map, cut at the 180th meridian."""
    segs = []
    for a, b in zip(points, points[1:]):
        if a is None or b is None:
            continue
        if abs(a[0] - b[0]) <= 180:
            segs.append((to_px(*a), to_px(*b)))
            continue
        edge = 180.0 if a[0] > 0 else -180.0
        b_lon = b[0] + (360.0 if a[0] > 0 else -360.0)
        lat = a[1] + (edge - a[0]) / (b_lon - a[0]) * (b[1] - a[1])
        segs.append((to_px(*a), to_px(edge, lat)))
        segs.append((to_px(-edge, lat), to_px(*b)))
    return segs


def distance_to_segments(p, segs):
    px, py = p
    best = math.inf
    for (ax, ay), (bx, by) in segs:
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
        best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
    return best


def main():
    probe, element_file = sys.argv[1], sys.argv[2]
    sets = read_sets(element_file)
    queries = []
    for number, moment in CASES:
        jd1, jd2 = erfa.dtf2d("UTC", *moment)
        seconds = round((jd1 + jd2 - SERIAL_ZERO_JD) * 86400)
        for kind in TYPES:
            queries.append((number, kind, seconds))
    text = "".join(f"{n} {k} {s}\n" for n, k, s in queries)
    out = subprocess.run([probe, element_file], input=text, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    failures = []
    worst = 0.0
    at = 0
    for number, kind, seconds in queries:
        header = out[at].split()
        at += 1
        x1, y1, x2, y2 = map(int, header[1:5])
        lon1, lon2, lat1, lat2 = map(float, header[5:9])
        drawn = []
        while out[at] != "end":
            _, x, y = out[at].split()
            drawn.append((int(x), int(y)))
            at += 1
        at += 1

        def to_px(lon, lat):
            return (x1 + (lon - lon1) * (x2 - x1) / (lon2 - lon1),
                    y1 + (lat - lat1) * (y2 - y1) / (lat2 - lat1))

        line1, line2 = sets[number]
        sat = Satrec.twoline2rv(line1, line2, WGS72)
        jd_mid = SERIAL_ZERO_JD + seconds / 86400.0
        revolution_days = 1.0 / (sat.no_kozai * 1440.0 / (2 * math.pi))
        points = real_points(sat, jd_mid, revolution_days)
        now = points[len(points) // 2]
        segs = segments_px(points, to_px)
        name = f"{number} {kind} {seconds}"
        now_px = to_px(*now) if now else None
        stray = 0
        for p in drawn:
            if now_px and math.hypot(p[0] - now_px[0], p[1] - now_px[1]) <= MARK_RADIUS_PX:
                continue
            d = distance_to_segments(p, segs)
            worst = max(worst, d)
            if d > TOLERANCE_PX:
                stray += 1
                if stray == 1:
                    failures.append(f"{name}: pixel {p} is {d:.2f} px from the real track")
        drawn_array = np.array(drawn, dtype=float)
        missing = 0
        for point in points[::6]:
            if point is None:
                continue
            q = to_px(*point)
            if not (x1 + 1 <= q[0] <= x2 - 1 and y1 + 1 <= q[1] <= y2 - 1):
                continue
            if len(drawn) == 0 or np.min(np.hypot(*(drawn_array - q).T)) > TOLERANCE_PX:
                missing += 1
                if missing == 1:
                    failures.append(f"{name}: no pixel drawn near {point} ({q[0]:.1f}, {q[1]:.1f})")
        print(f"{'FAIL' if stray or missing else 'ok'}: {name}: {len(drawn)} pixels, "
              f"{stray} stray, {missing} points undrawn")
    print(f"worst distance of a drawn pixel from the real track: {worst:.3f} px")
    for failure in failures:
        print(f"FAIL: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
