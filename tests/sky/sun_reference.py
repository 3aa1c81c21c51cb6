#!/usr/bin/python3
"""The program's Sun against an independent one from ERFA (python3-erfa).

Usage: /usr/bin/python3 sun_reference.py SUN_VALUES_PROGRAM

ERFA's Sun: the Earth's heliocentric and barycentric position and velocity (epv00), the
Sun at the light's departure, annual aberration (ab), then the true equator and equinox
of date (pnm06a) for right ascension and declination, the IAU 2006 sidereal times
(gmst06, gst06a) and the celestial-to-terrestrial matrix (c2t06a, no polar motion) for
the Sun's direction over the Earth. UT1 is taken as UTC, as the program does; TT is UT
plus a coarse table of Delta T, held at today's value beyond it (a minute off moves the
Sun by 0.0007 degree). Exits 77 when this python has no erfa.
"""
import math
import random
import subprocess
import sys
import warnings

try:
    import erfa
    import numpy as np
except ImportError as missing:
    print(f"SKIP: {sys.executable} has no erfa or numpy ({missing}); "
          "install python3-erfa and python3-numpy")
    sys.exit(77)

TOLERANCE_DEG = 0.02

# Delta T = TT - UT in seconds at the start of some years (Morrison and Stephenson, IERS).
DELTA_T = [(1750, 13.4), (1800, 13.7), (1850, 7.1), (1875, -3.0), (1900, -2.7), (1925, 23.6),
           (1950, 29.1), (1975, 45.5), (2000, 63.8), (2025, 69.2)]

# Moments of interest in UTC: the range's ends, J2000.0, solstices and equinoxes.
FIXED = [
    (1753, 1, 1, 0, 0, 0), (2078, 12, 31, 23, 59, 59), (2000, 1, 1, 12, 0, 0),
    (1900, 1, 1, 0, 0, 0), (1899, 12, 30, 0, 0, 0), (1800, 6, 21, 12, 0, 0),
    (2024, 3, 20, 3, 6, 0), (2024, 6, 20, 20, 51, 0), (2024, 9, 22, 12, 44, 0),
    (2024, 12, 21, 9, 21, 0), (1760, 6, 20, 18, 0, 0), (1760, 12, 21, 6, 0, 0),
    (2077, 6, 20, 12, 0, 0), (2077, 12, 21, 12, 0, 0), (1987, 4, 10, 0, 0, 0),
]
RANDOM_MOMENTS = 600
SEED = 41


def julian_date_utc(year, month, day, hour, minute, second):
    start, mjd = erfa.cal2jd(year, month, day)
    return start + mjd + ((hour * 60 + minute) * 60 + second) / erfa.DAYSEC


def delta_t_seconds(julian_date):
    year = 2000.0 + (julian_date - erfa.DJ00) / erfa.DJY
    years = [y for y, _ in DELTA_T]
    return float(np.interp(year, years, [d for _, d in DELTA_T]))


def erfa_sun(jd_utc, latitude_deg, longitude_deg):
    ut1 = (jd_utc, 0.0)
    tt = (jd_utc, delta_t_seconds(jd_utc) / erfa.DAYSEC)
    helio, bary = erfa.epv00(*tt)
    sun_bary_p = bary["p"] - helio["p"]
    sun_bary_v = bary["v"] - helio["v"]
    distance = np.linalg.norm(-helio["p"])
    light_days = distance * erfa.DAU / erfa.CMPS / erfa.DAYSEC
    toward = sun_bary_p - sun_bary_v * light_days - bary["p"]
    natural = toward / np.linalg.norm(toward)
    v = bary["v"] * erfa.DAU / erfa.DAYSEC / erfa.CMPS
    proper = erfa.ab(natural, v, np.linalg.norm(toward), math.sqrt(1.0 - v @ v))
    of_date = erfa.pnm06a(*tt) @ proper
    terrestrial = erfa.c2t06a(tt[0], tt[1], ut1[0], ut1[1], 0.0, 0.0) @ proper
    lat, lon = math.radians(latitude_deg), math.radians(longitude_deg)
    up = np.array([math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)])
    return {
        "ra": math.degrees(math.atan2(of_date[1], of_date[0])) % 360.0,
        "dec": math.degrees(math.asin(of_date[2])),
        "gmst": math.degrees(erfa.gmst06(*ut1, *tt)),
        "gast": math.degrees(erfa.gst06a(*ut1, *tt)),
        "sub_lat": math.degrees(math.asin(terrestrial[2])),
        "sub_lon": math.degrees(math.atan2(terrestrial[1], terrestrial[0])),
        "vector": terrestrial,
        "elevation": math.degrees(math.asin(up @ terrestrial)),
    }


def angle_off(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


def main():
    serial_zero = sum(erfa.cal2jd(1899, 12, 30))
    rng = random.Random(SEED)
    moments = [julian_date_utc(*m) - serial_zero for m in FIXED]
    first = julian_date_utc(1753, 1, 1, 0, 0, 0) - serial_zero
    after = julian_date_utc(2079, 1, 1, 0, 0, 0) - serial_zero
    moments += [rng.uniform(first, after) for _ in range(RANDOM_MOMENTS)]
    places = [(90.0, 0.0), (-90.0, 0.0), (0.0, 0.0)]  # the poles, for the range's ends
    places += [(rng.uniform(-90.0, 90.0), rng.uniform(-180.0, 180.0))
               for _ in moments[len(places):]]
    cases = [(m, lat, lon) for m, (lat, lon) in zip(moments, places)]
    text = "".join(f"{m!r} {lat!r} {lon!r}\n" for m, lat, lon in cases)
    run = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(cases):
        print(f"FAIL: {len(cases)} moments given, {len(lines)} lines back")
        return 1

    worst = {}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", erfa.ErfaWarning)  # epv00 outside 1900-2100
        for (serial, lat, lon), line in zip(cases, lines):
            ours = [float(x) for x in line.split()]
            ref = erfa_sun(serial + serial_zero, lat, lon)
            vector = np.array(ours[6:9])
            off = {
                "right ascension": angle_off(ours[0], ref["ra"]),
                "declination": abs(ours[1] - ref["dec"]),
                "mean sidereal time": angle_off(ours[2], ref["gmst"]),
                "apparent sidereal time": angle_off(ours[3], ref["gast"]),
                "subsolar latitude": abs(ours[4] - ref["sub_lat"]),
                "subsolar longitude": angle_off(ours[5], ref["sub_lon"]),
                "direction": math.degrees(math.acos(min(1.0, vector @ ref["vector"]
                                                         / np.linalg.norm(vector)))),
                "elevation": abs(ours[9] - ref["elevation"]),
            }
            for name, value in off.items():
                if name not in worst or value > worst[name][0]:
                    worst[name] = (value, serial)

    failed = False
    for name, (value, serial) in worst.items():
        verdict = "ok" if value <= TOLERANCE_DEG else "FAIL"
        failed |= value > TOLERANCE_DEG
        print(f"{verdict}: {name} worst {value:.5f} deg (serial {serial:.5f})")
    print(f"{len(cases)} moments from 1753 to 2078, tolerance {TOLERANCE_DEG} deg")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
