#!/usr/bin/python3
"""The real pass search against a brute force on an independent SGP4 (python3-sgp4).

Usage: /usr/bin/python3 real_passes_reference.py REAL_PASSES_PROBE

For element sets of several kinds, places and starts, python3-sgp4's TEME positions
(Satrec.twoline2rv with WGS72, sgp4(jd, fr)) are turned into the Earth-fixed frame by
ERFA's sidereal time of 1982 (gmst82, UT1 taken as UTC) and seen from a place on WGS-84
(ERFA's gd2gc) every second from one span before the start to one span after the end;
every rise and set is then bisected and every highest point searched to a millisecond.
The probe's passes must match: rises and sets within 1 s, highest points within 2 s and
0.05 degree, azimuths within 0.2 degree, the outlook, the decay's minute within 1 s, and the
visible flags where no margin of the Sun's elevation or the shadow's edge could change them
(the Sun from ERFA's epv00 and c2t06a; the shadow as the ellipsoid's, along the ray toward
the Sun). Deep-space objects get wider limits while the program's SGP4 leaves out the
deep-space terms (see DEEP_SPACE_*). Exits 77 without sgp4, erfa or numpy.
"""
import math
import subprocess
import sys
import tempfile

try:
    import erfa
    import numpy as np
    from sgp4.api import WGS72, Satrec
except ImportError as missing:
    print(f"SKIP: {sys.executable} lacks sgp4, erfa or numpy ({missing}); "
          "install python3-sgp4, python3-erfa and python3-numpy")
    sys.exit(77)

SERIAL_ZERO_JD = 2415018.5
RISE_SET_S, HIGHEST_S, HIGHEST_DEG, AZIMUTH_DEG, DECAY_S = 1.0, 2.0, 0.05, 0.2, 1.0
# The program's deep-space SGP4 is the mean elements only, 10 to 30 km from the whole model
# (sgp4_reference.py): its passes are that far off too. Measured: rises and sets up to 5 s,
# highest points 0.013 degree and 3 s (a flat top's moment: within 0.03 degree of the
# reference's highest is as good), azimuths 0.08 degree. Once the deep-space terms are in,
# set DEEP_SPACE_COMPLETE to True: they are held to the near-Earth limits above.
DEEP_SPACE_COMPLETE = True
DEEP_SPACE_RISE_SET_S, DEEP_SPACE_HIGHEST_S = 15.0, 30.0
DEEP_SPACE_HIGHEST_DEG, DEEP_SPACE_AZIMUTH_DEG, DEEP_SPACE_TIE_DEG = 0.05, 0.3, 0.03
ZENITH_DEG = 89.5  # above it the azimuth turns too fast to compare
TIE_DEG = 1e-4  # a flat top: another moment as high is as good
GRAZING_DEG = 0.01  # a pass this close to the minimum elevation may be seen by one only
# The visible flag is compared only where it holds with the Sun's elevation 0.02 degree
# (about 5 s) and the shadow's edge 40 km (5 s at a low orbit) either way.
SUN_MARGIN_DEG, SHADOW_MARGIN_KM = 0.02, 40.0
TWILIGHT_DEG = -6.0
WGS84_A_KM, WGS84_F = 6378.137, 1.0 / 298.257223563
WGS84_B_KM = WGS84_A_KM * (1.0 - WGS84_F)

# Name, line 1, line 2, deep space.
SETS = [
    ("ISS (ZARYA)",
     "1 25544U 98067A   19343.69339541  .00001764  00000-0  38792-4 0  9991",
     "2 25544  51.6439 211.2001 0007417  17.6667  85.6398 15.50103472202482", False),
    ("HUBBLE-LIKE",
     "1 99911U 25010A   25152.50000000  .00001200  00000-0  60000-4 0  9990",
     "2 99911  28.4700 120.5000 0002500  80.0000 280.1000 15.27500000 17105", False),
    ("WEATHER POLAR",
     "1 99912U 25020A   25201.25000000  .00000050  00000-0  45000-4 0  9994",
     "2 99912  98.7200 230.4000 0013500 140.0000 220.2000 14.26000000 24556", False),
    ("STARLINK-LIKE",
     "1 99913U 26005A   26040.75000000  .00002000  00000-0  13000-3 0  9997",
     "2 99913  53.0500 310.7000 0001300  95.0000 265.1000 15.06400000 33214", False),
    ("NAVIGATION 12H",
     "1 99914U 25030A   25300.50000000 -.00000040  00000-0  00000-0 0  9992",
     "2 99914  55.1000  60.0000 0060000  40.0000 320.0000  2.00560000  8120", True),
    ("GEOSTATIONARY",
     "1 99915U 25040A   25075.50000000 -.00000250  00000-0  00000-0 0  9996",
     "2 99915   0.0300  80.0000 0002000 250.0000 200.0000  1.00271000  4013", True),
    # eccentric, as Vanguard 1's orbit (the hosts refuse it; the search must still be right)
    ("ECCENTRIC",
     "1 99917U 25060A   25220.25000000  .00000023  00000-0  28098-4 0  9992",
     "2 99917  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667", False),
    ("DECAYING",
     "1 99916U 25050A   25180.50000000  .05000000  00000-0  10000-1 0  9994",
     "2 99916  51.6300 140.0000 0005000  90.0000 270.0000 16.30000000 56718", False),
]
PLACES = {
    "London": (51.5074, -0.1278),
    "Denver": (39.74, -104.99),
    "Sydney": (-33.87, 151.21),
    "Quito": (-0.18, -78.47),
    "Tromso": (69.65, 18.96),
    "Punta Arenas": (-53.16, -70.91),
}
STARTS_DAYS = [0.1, 1.35]  # after each set's epoch
SPAN_MIN = 1440.0


def checksum(line):
    return sum(int(c) if c.isdigit() else c == "-" for c in line[:68]) % 10


class Track:
    """python3-sgp4's object from a start, in the Earth-fixed frame."""

    CHUNK_S = 1200

    def __init__(self, line1, line2, from_days):
        self.sat = Satrec.twoline2rv(line1, line2, WGS72)
        self.epoch_serial = self.sat.jdsatepoch - SERIAL_ZERO_JD + self.sat.jdsatepochF
        self.from_serial = self.epoch_serial + from_days
        self.from_fr = self.sat.jdsatepochF + from_days  # the start, from the epoch's day
        self.chunks = {}

    def seconds(self, first, last):
        """Positions and error codes every whole second from `first` to `last` (seconds from
        the start), kept for the other places."""
        parts = []
        for c in range(first // self.CHUNK_S, last // self.CHUNK_S + 1):
            if c not in self.chunks:
                self.chunks[c] = self.fixed(np.arange(c * self.CHUNK_S,
                                                      (c + 1) * self.CHUNK_S) / 60.0)
            parts.append(self.chunks[c])
        offset = first - (first // self.CHUNK_S) * self.CHUNK_S
        count = last - first + 1
        return (np.concatenate([p[0] for p in parts])[offset:offset + count],
                np.concatenate([p[1] for p in parts])[offset:offset + count])

    def fixed(self, minutes):
        """Positions (km, Earth-fixed) at minutes from the start, and SGP4's error codes."""
        minutes = np.atleast_1d(np.asarray(minutes, dtype=float))
        jd = np.full(minutes.shape, self.sat.jdsatepoch)
        fr = self.from_fr + minutes / 1440.0
        teme = np.empty((minutes.size, 3))
        errors = np.empty(minutes.size, dtype=int)
        for i, (a, b) in enumerate(zip(jd, fr)):
            errors[i], teme[i], _ = self.sat.sgp4(a, b)
        theta = erfa.gmst82(jd, fr)
        c, s = np.cos(theta), np.sin(theta)
        x, y, z = teme[:, 0], teme[:, 1], teme[:, 2]
        return np.stack([c * x + s * y, -s * x + c * y, z], axis=1), errors

    def sun(self, minutes):
        """ERFA's unit vectors toward the Sun in the terrestrial frame (UT1 taken as UTC), from
        every 30 s, between which the Sun moves 0.002 degree in it."""
        nodes = np.arange(math.floor(minutes.min() * 2) / 2, minutes.max() + 0.5, 0.5)
        suns = []
        for m in nodes:
            utc = self.sat.jdsatepoch, self.from_fr + m / 1440.0
            tt = erfa.taitt(*erfa.utctai(*utc))
            pvh, _ = erfa.epv00(*tt)
            suns.append(erfa.c2t06a(tt[0], tt[1], utc[0], utc[1], 0.0, 0.0) @ -pvh[0])
        suns = np.array(suns)
        out = np.stack([np.interp(minutes, nodes, suns[:, i]) for i in range(3)], axis=1)
        return out / np.linalg.norm(out, axis=1)[:, None]


class Place:
    """A place on WGS-84 at sea level, its east, north and up."""

    def __init__(self, lat_deg, lon_deg):
        lat, lon = math.radians(lat_deg), math.radians(lon_deg)
        self.site = erfa.gd2gc(1, lon, lat, 0.0) / 1000.0
        self.up = np.array([math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon),
                            math.sin(lat)])
        self.east = np.array([-math.sin(lon), math.cos(lon), 0.0])
        self.north = np.cross(self.up, self.east)

    def look(self, fixed):
        """Elevations and azimuths (degrees) of Earth-fixed positions."""
        d = fixed - self.site
        rng = np.linalg.norm(d, axis=1)
        el = np.degrees(np.arcsin(np.clip(d @ self.up / rng, -1, 1)))
        az = np.degrees(np.arctan2(d @ self.east, d @ self.north)) % 360.0
        return el, az


def in_shadow(positions, suns, grow_km):
    """Whether the ray from each object toward the Sun meets the ellipsoid, its radii grown."""
    a, b = WGS84_A_KM + grow_km, WGS84_B_KM + grow_km
    scale = np.array([1 / a, 1 / a, 1 / b])
    p, d = positions * scale, suns * scale
    qa = np.sum(d * d, axis=1)
    qb = 2 * np.sum(p * d, axis=1)
    qc = np.sum(p * p, axis=1) - 1
    disc = qb * qb - 4 * qa * qc
    root = np.sqrt(np.maximum(disc, 0))
    return (disc > 0) & ((-qb - root) / (2 * qa) > 0)


def reference_visible(track, place, low, high):
    """The visible flag every second, and whether the margins could change it."""
    first, last = math.ceil(low * 60), math.floor(high * 60)
    fixed, errors = track.seconds(first, last) if last >= first else (np.empty((0, 3)), [])
    ends, end_errors = track.fixed([low, high])
    fixed = np.concatenate([fixed, ends])
    errors = np.concatenate([errors, end_errors])
    minutes = np.concatenate([np.arange(first, last + 1) / 60.0, [low, high]])
    suns = track.sun(minutes)
    sun_el = np.degrees(np.arcsin(np.clip(suns @ place.up, -1, 1)))
    flags = [bool(np.any((errors == 0) & (sun_el <= TWILIGHT_DEG + sun_margin)
                         & ~in_shadow(fixed, suns, shadow_margin)))
             for sun_margin, shadow_margin in ((0, 0), (SUN_MARGIN_DEG, -SHADOW_MARGIN_KM),
                                               (-SUN_MARGIN_DEG, SHADOW_MARGIN_KM))]
    return flags[0], flags[1] != flags[2]


def bisect(f, low, high, tolerance=1e-5 / 60):
    """The moment where the truth of f changes in [low, high]."""
    f_low = f(low)
    while high - low > tolerance:
        middle = (low + high) / 2
        if f(middle) == f_low:
            low = middle
        else:
            high = middle
    return (low + high) / 2


def golden(f, low, high, tolerance=1e-5 / 60):
    """The moment of the largest f in [low, high], for one peak."""
    g = (math.sqrt(5) - 1) / 2
    a, b = high - g * (high - low), low + g * (high - low)
    fa, fb = f(a), f(b)
    while high - low > tolerance:
        if fa < fb:
            low, a, fa = a, b, fb
            b = low + g * (high - low)
            fb = f(b)
        else:
            high, b, fb = b, a, fa
            a = high - g * (high - low)
            fa = f(a)
    return (low + high) / 2


def reference_passes(track, place, min_el, span):
    """The passes by brute force: outlook, the decay's minute or None, and for each pass
    (rise or None, highest, set or None, and the stretch its highest point is taken over)."""

    def elevation(t):
        position, error = track.fixed([t])
        return place.look(position)[0][0] if error[0] == 0 else -1000.0

    def up(t):
        return elevation(t) >= min_el

    def seconds(first, last):
        fixed, errors = track.seconds(first, last)
        return (np.arange(first, last + 1) / 60.0,
                np.where(errors == 0, place.look(fixed)[0], -1000.0), errors)

    def crossings_in(minutes, el):
        above = el >= min_el
        found = [(bisect(up, minutes[k], minutes[k + 1]), bool(above[k + 1]))
                 for k in np.nonzero(above[1:] != above[:-1])[0]]
        # Passes shorter than a second: a high point between two seconds below.
        for k in np.nonzero((el[1:-1] > el[:-2]) & (el[1:-1] >= el[2:]) & ~above[1:-1]
                            & (el[1:-1] > min_el - 1.0))[0] + 1:
            peak = golden(elevation, minutes[k - 1], minutes[k + 1])
            if up(peak):
                found += [(bisect(up, minutes[k - 1], peak), True),
                          (bisect(up, peak, minutes[k + 1]), False)]
        return sorted(found)

    def nearest_beyond(edge, step, rising):
        """Walking from second `edge` by `step` seconds at a time, up to a span: the first rise
        (walking back) or set (walking on)."""
        for k in range(int(span * 60) // Track.CHUNK_S + 1):
            near, far = edge + step * k * Track.CHUNK_S, edge + step * (k + 1) * Track.CHUNK_S
            minutes, el, errors = seconds(min(near, far), max(near, far))
            if np.any(errors != 0):
                return None
            found = [t for t, r in crossings_in(minutes, el) if r == rising]
            if found:
                return found[-1] if step < 0 else found[0]
        return None

    last = int(span * 60)
    minutes, el, errors = seconds(0, last)
    decay = None
    bad = np.nonzero(errors != 0)[0]
    if bad.size:
        if bad[0] == 0:
            return "no_orbit", 0.0, []
        k = bad[0]
        decay = bisect(lambda t: track.fixed([t])[1][0] != 0, minutes[k - 1], minutes[k])
        minutes, el = minutes[:k], el[:k]
    end = span if decay is None else decay
    stretches = []  # [rise, set]
    if el[0] >= min_el:
        stretches.append([nearest_beyond(0, -1, True), None])
    for t, rising in crossings_in(minutes, el):
        if rising:
            stretches.append([t, None])
        elif stretches and stretches[-1][1] is None:
            stretches[-1][1] = t
    if stretches and stretches[-1][1] is None and decay is None:
        stretches[-1][1] = nearest_beyond(last, 1, False)
    passes = []
    for rise, set_ in stretches:
        low = rise if rise is not None else 0.0
        high = set_ if set_ is not None else end
        window_minutes, window_el, _ = seconds(math.ceil(low * 60), math.floor(high * 60))
        best = window_minutes[np.argmax(window_el)] if window_minutes.size else low
        highest = golden(elevation, max(low, best - 1 / 60), min(high, best + 1 / 60))
        passes.append((rise, highest, set_, low, high))
    always = (len(passes) == 1 and decay is None and (passes[0][0] is None or passes[0][0] <= 0)
              and (passes[0][2] is None or passes[0][2] >= span))
    outlook = "always_up" if always else "passes" if passes else "no_pass"
    return outlook, decay, passes


def run_probe(probe, cases):
    with tempfile.NamedTemporaryFile("w", suffix=".tle") as file:
        file.write("".join(f"{name}\n{l1}\n{l2}\n" for name, l1, l2, _ in SETS))
        file.flush()
        lines = "".join(f"{s[1][2:7]} {t.from_serial!r} {p[0]} {p[1]} {e} {SPAN_MIN}\n"
                        for s, t, p, e in cases)
        out = subprocess.run([probe, file.name], input=lines, capture_output=True, text=True,
                             check=True).stdout
    results, current = [], None
    for line in out.splitlines():
        words = line.split()
        if words[0] == "outlook":
            current = {"outlook": words[1], "decay": None if words[2] == "-" else float(words[2]),
                       "passes": []}
        elif words[0] == "pass":
            v = [None if x == "-" else float(x) for x in words[1:10]]
            current["passes"].append((v[0:3], v[3:6], v[6:9], words[10] == "1"))
        elif words[0] == "end":
            results.append(current)
    return results


def angle_gap(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


def geostationary_places(track):
    """Below the geostationary object, and on the far side of the Earth."""
    fixed, _ = track.fixed([0.0])
    lon = math.degrees(math.atan2(fixed[0][1], fixed[0][0]))
    return {"below": (10.0, lon + 5), "north of below": (40.0, lon + 20),
            "far side": (0.0, lon + 180)}


class Comparison:
    """The probe's answers against the reference's, case by case."""

    def __init__(self):
        self.failures, self.worst = [], {}
        self.cases = self.compared = self.visible_compared = self.margins = self.decays = 0

    def check(self, what, error, limit, case):
        self.worst[what] = max(self.worst.get(what, 0.0), error)
        if error > limit:
            self.failures.append(f"{case}: {what} off by {error:.4f}")

    def compare(self, s, track, place_lat_lon, min_el, got):
        self.cases += 1
        deep = s[3] and not DEEP_SPACE_COMPLETE
        rise_set_s = DEEP_SPACE_RISE_SET_S if deep else RISE_SET_S
        highest_s = DEEP_SPACE_HIGHEST_S if deep else HIGHEST_S
        highest_deg = DEEP_SPACE_HIGHEST_DEG if deep else HIGHEST_DEG
        azimuth_deg = DEEP_SPACE_AZIMUTH_DEG if deep else AZIMUTH_DEG
        tie_deg = DEEP_SPACE_TIE_DEG if deep else TIE_DEG
        kind = "deep " if deep else ""
        case = f"{s[0]} from {track.from_serial:.4f} at {place_lat_lon} above {min_el}"
        place = Place(*place_lat_lon)
        outlook, decay, expected = reference_passes(track, place, min_el, SPAN_MIN)

        def look(t):
            return (float(v[0]) for v in place.look(track.fixed([t])[0]))

        if (decay is None) != (got["decay"] is None):
            self.failures.append(f"{case}: decay {got['decay']}, reference {decay}")
            return
        if decay is not None:
            self.decays += 1
            self.check("decay s", abs(got["decay"] - decay) * 60, DECAY_S, case)
        mine = got["passes"]
        grazing = [p for p in expected if p[0] is not None and p[2] is not None
                   and next(look(p[1])) - min_el < GRAZING_DEG]
        kept = [p for p in mine if not (p[0][0] is not None and p[2][0] is not None
                                        and p[1][1] - min_el < GRAZING_DEG)]
        expected = [p for p in expected if p not in grazing]
        if got["outlook"] != outlook and not grazing and len(kept) == len(mine):
            self.failures.append(f"{case}: outlook {got['outlook']}, reference {outlook}")
        if len(kept) != len(expected):
            self.failures.append(f"{case}: {len(kept)} passes, reference {len(expected)}: "
                                 f"{[p[1][0] for p in kept]} against {[p[1] for p in expected]}")
            return
        for (rise, high, set_, visible), (r_rise, r_high, r_set, low, high_end) in zip(kept,
                                                                                       expected):
            self.compared += 1
            for point, ref in ((rise, r_rise), (set_, r_set)):
                if (point[0] is None) != (ref is None):
                    self.failures.append(f"{case}: rise or set {point[0]} against {ref}")
                    continue
                if ref is None:
                    continue
                self.check(kind + "rise/set s", abs(point[0] - ref) * 60, rise_set_s, case)
                self.check(kind + "rise/set azimuth deg",
                           angle_gap(point[2], list(look(ref))[1]), azimuth_deg, case)
            ref_el, ref_az = look(r_high)
            mine_el_there, mine_az = look(high[0])
            self.check(kind + "highest deg", abs(high[1] - ref_el), highest_deg, case)
            if abs(high[0] - r_high) * 60 > highest_s and ref_el - mine_el_there < tie_deg:
                ref_az = mine_az  # as high as the reference's moment, elsewhere
            else:
                self.check(kind + "highest s", abs(high[0] - r_high) * 60, highest_s, case)
            if ref_el < ZENITH_DEG:
                self.check(kind + "highest azimuth deg", angle_gap(high[2], ref_az),
                           azimuth_deg, case)
            ref_visible, close = reference_visible(track, place, low, high_end)
            if close:
                self.margins += 1
            else:
                self.visible_compared += 1
                if visible != ref_visible:
                    self.failures.append(f"{case}: pass at {high[0]:.2f} visible {visible}, "
                                         f"reference {ref_visible}")


def grazing_cases(cases, results):
    """For the low orbits at their first start: the minimum elevation 0.02 degree under the
    lowest pass's highest point, which leaves a pass of some seconds, less than the search's
    grid step."""
    out = []
    for (s, track, place, min_el), got in zip(cases, results):
        if s[3] or s[0] == "DECAYING" or track.from_serial - track.epoch_serial > 1:
            continue
        whole = [p for p in got["passes"] if p[0][0] is not None and p[2][0] is not None]
        if whole:
            lowest = min(whole, key=lambda p: p[1][1])
            out.append((s, track, place, round(lowest[1][1] - 0.02, 6)))
    return out


def main():
    for _, line1, line2, _ in SETS:
        assert checksum(line1) == int(line1[68]) and checksum(line2) == int(line2[68]), line1
    cases = []
    for s in SETS:
        for start in STARTS_DAYS:
            track = Track(s[1], s[2], start)
            places = geostationary_places(track) if s[0] == "GEOSTATIONARY" else PLACES
            for i, place in enumerate(places.values()):
                cases.append((s, track, place, 0.0 if (i + int(start)) % 3 == 0 else 10.0))
    results = run_probe(sys.argv[1], cases)
    grazing = grazing_cases(cases, results)
    grazing_results = run_probe(sys.argv[1], grazing)
    if len(results) != len(cases) or len(grazing_results) != len(grazing):
        print("FAIL: the probe answered fewer cases than asked")
        return 1
    comparison = Comparison()
    for case, got in zip(cases + grazing, results + grazing_results):
        comparison.compare(*case, got)
    c = comparison
    print(f"{c.cases} cases ({len(grazing)} grazing), {c.compared} passes compared, "
          f"{c.visible_compared} visible flags ({c.margins} within the margins left out), "
          f"{c.decays} decays")
    print("worst: " + ", ".join(f"{k} {v:.4f}" for k, v in sorted(c.worst.items())))
    for failure in c.failures[:40]:
        print("FAIL " + failure)
    if c.decays == 0:
        print("FAIL no case decays: the decaying set no longer decays within a day")
        return 1
    return 1 if c.failures or c.compared == 0 or not grazing else 0


if __name__ == "__main__":
    sys.exit(main())
