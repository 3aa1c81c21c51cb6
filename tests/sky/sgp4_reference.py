#!/usr/bin/python3
"""The program's SGP4 against an independent one (python3-sgp4, Vallado's code).

Usage: /usr/bin/python3 sgp4_reference.py SGP4_VALUES_PROGRAM

For a table of element sets (near-Earth: low and high inclination, polar, retrograde,
eccentric, low perigee, decaying; deep space: geostationary, navigation, and from the
published verification sets a 12-hour Molniya orbit and a geostationary one) and moments
from 3 days before to 3 days after each epoch: positions agree to 1 m, velocities to
1 mm/s, and the faults (SGP4's error codes) are the same. The point below the object, the
on-orbit start, is checked against ERFA (python3-erfa): the sidereal time of 1982 (gmst82)
and its WGS-84 geodetic coordinates (gc2gd) of python3-sgp4's position, and its heading
against python3-sgp4's velocity. Exits 77 when this python has no sgp4 or no erfa.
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

POSITION_TOLERANCE_KM = 0.001
VELOCITY_TOLERANCE_KM_S = 1e-6
# 1 m on the ground is about 1e-5 degree.
ANGLE_TOLERANCE_DEG = 2e-5
HEIGHT_TOLERANCE_KM = 0.002
EPOCH_TOLERANCE_DAYS = 1e-9
# Below this change over two seconds the latitude stands still (a turning point).
LATITUDE_RATE_FLOOR_DEG = 1e-9
# SGP4's deep-space terms take periods from 225 minutes.
DEEP_SPACE_PERIOD_MIN = 225.0
MINUTES_SPAN = 3 * 1440
MINUTES_STEP = 37
SERIAL_ZERO_JD = 2415018.5

# Name line (or None), line 1, line 2.
SETS = [
    # the space station, 2008: low inclination, drag
    ("ISS (ZARYA)",
     "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
     "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"),
    # high inclination, low orbit
    ("0 62025E",
     "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985",
     "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774"),
    # polar, Sun-synchronous, nearly circular (no eccentricity-dependent drag terms)
    (None,
     "1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836",
     "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550"),
    # retrograde
    ("RETROGRADE",
     "1 99901U 24001A   24180.25000000  .00002500  00000-0  75000-4 0  9990",
     "2 99901 142.9000  75.5000 0150000 250.0000 108.5000 15.20000000  1234"),
    # perigee below 156 km: the low-perigee density and the simple drag
    ("LOW PERIGEE",
     "1 28350U 04020A   06167.21788666  .16154492  76267-5  18678-3 0  8894",
     "2 28350  64.9977 345.6130 0024870 325.3867  34.4554 16.46847117  5712"),
    # decaying fast: SGP4 gives up within hours
    ("DECAYING",
     "1 99903U 24002A   24200.50000000  .05000000  00000-0  10000-1 0  9998",
     "2 99903  51.6400 120.0000 0005000  90.0000 270.0000 16.30000000  5672"),
    # decaying slowly, near-polar
    ("SLOW DECAY",
     "1 99904U 24003A   24210.75000000  .00300000  00000-0  50000-3 0  9992",
     "2 99904  82.0000 300.0000 0010000  45.0000 315.0000 16.05000000  8904"),
    # eccentric (the program refuses it; SGP4 takes it)
    ("VANGUARD 1",
     "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667"),
    # geostationary: deep space
    ("GEO",
     "1 99902U 26001A   26350.50000000 -.00000300  00000-0  00000-0 0  9993",
     "2 99902   0.0400 100.0000 0002000 200.0000 160.0000  1.00270000 10008"),
    # a navigation satellite: deep space, half a day
    ("NAVIGATION",
     "1 99905U 24004A   24220.50000000 -.00000050  00000-0  00000-0 0  9993",
     "2 99905  55.0000 120.0000 0050000  30.0000 330.0000  2.00560000  1005"),
    # the verification sets' Molniya: the 12-hour resonance, eccentricity 0.69
    ("MOLNIYA 2-14",
     "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
     "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656"),
    # the verification sets' geostationary XM-3: the one-day resonance, the inclination so
    # small that the Sun and the Moon take it through zero
    ("XM-3",
     "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190",
     "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891"),
]


def element_text():
    lines = []
    for name, line1, line2 in SETS:
        if name is not None:
            lines.append(name)
        lines += [line1, line2]
    return "\n".join(lines) + "\n"


def moments():
    return list(range(-MINUTES_SPAN, MINUTES_SPAN + 1, MINUTES_STEP)) + [
        -MINUTES_SPAN, -1440.0, -0.5, 0.0, 0.25, 1.0, 1440.0, MINUTES_SPAN]


def reference_ground(sat, minutes, position_km):
    """ERFA's geodetic point below python3-sgp4's position, UT1 taken as UTC."""
    theta = erfa.gmst82(sat.jdsatepoch, sat.jdsatepochF + minutes / 1440.0)
    c, s = math.cos(theta), math.sin(theta)
    x, y, z = position_km
    fixed = np.array([c * x + s * y, -s * x + c * y, z]) * 1000.0
    lon, lat, height = erfa.gc2gd(1, fixed)
    return math.degrees(lat), math.degrees(lon), height / 1000.0


def main():
    program = sys.argv[1]
    queries = [(line1[2:7], t) for _, line1, _ in SETS for t in moments()]
    with tempfile.NamedTemporaryFile("w", suffix=".tle") as file:
        file.write(element_text())
        file.flush()
        output = subprocess.run([program, file.name], check=True, capture_output=True, text=True,
                                input="".join(f"{n} {t!r}\n" for n, t in queries)).stdout
    rows = output.splitlines()
    if len(rows) != len(queries):
        print(f"FAIL: {len(rows)} answers to {len(queries)} queries")
        return 1
    satellites = {line1[2:7]: Satrec.twoline2rv(line1, line2, WGS72) for _, line1, line2 in SETS}
    failures, faults, wrong_movement = 0, 0, 0
    compared = {False: 0, True: 0}
    worst_position = {False: 0.0, True: 0.0}
    worst_velocity = {False: 0.0, True: 0.0}
    worst_angle = 0.0

    def fail(message):
        nonlocal failures
        failures += 1
        if failures <= 20:
            print("FAIL:", message)

    for (number, minutes), row in zip(queries, rows):
        values = row.split()
        fault, state = int(values[0]), [float(v) for v in values[1:7]]
        epoch_serial = float(values[7])
        lat, lon, height = (float(v) for v in values[8:11])
        north, period, inclination = int(values[11]), float(values[12]), float(values[13])
        sat = satellites[number]
        error, position, velocity = sat.sgp4_tsince(minutes)
        where = f"{number} at {minutes} min"
        reference_epoch = sat.jdsatepoch - SERIAL_ZERO_JD + sat.jdsatepochF
        if abs(epoch_serial - reference_epoch) > EPOCH_TOLERANCE_DAYS:
            fail(f"{number}: epoch serial {epoch_serial!r}, python3-sgp4's {reference_epoch!r}")
        if fault != error:
            fail(f"{where}: fault {fault}, python3-sgp4's {error}")
            continue
        if error != 0:
            faults += 1
            continue
        deep = 2 * math.pi / sat.no_unkozai >= DEEP_SPACE_PERIOD_MIN
        compared[deep] += 1
        if abs(period - 2 * math.pi / sat.no_kozai) > 1e-9:
            fail(f"{where}: period {period}")
        if abs(inclination - math.degrees(sat.inclo)) > 1e-9:
            fail(f"{where}: inclination {inclination}")
        position_off = math.dist(state[:3], position)
        velocity_off = math.dist(state[3:], velocity)
        worst_position[deep] = max(worst_position[deep], position_off)
        worst_velocity[deep] = max(worst_velocity[deep], velocity_off)
        if position_off > POSITION_TOLERANCE_KM:
            fail(f"{where}: position off by {position_off * 1000:.3f} m")
        if velocity_off > VELOCITY_TOLERANCE_KM_S:
            fail(f"{where}: velocity off by {velocity_off * 1e6:.3f} mm/s")
        ref_lat, ref_lon, ref_height = reference_ground(sat, minutes, position)
        angle_off = max(abs(lat - ref_lat), abs(math.remainder(lon - ref_lon, 360.0)))
        worst_angle = max(worst_angle, angle_off)
        if angle_off > ANGLE_TOLERANCE_DEG or abs(height - ref_height) > HEIGHT_TOLERANCE_KM:
            fail(f"{where}: below at {lat:.7f} {lon:.7f} {height:.4f} km, "
                 f"ERFA's {ref_lat:.7f} {ref_lon:.7f} {ref_height:.4f} km")
        # North-going when the geodetic latitude grows: ERFA's a second either side, where
        # the latitude moves by more than the rounding can hide.
        before = reference_ground(sat, minutes - 1 / 60, sat.sgp4_tsince(minutes - 1 / 60)[1])[0]
        after = reference_ground(sat, minutes + 1 / 60, sat.sgp4_tsince(minutes + 1 / 60)[1])[0]
        if abs(after - before) > LATITUDE_RATE_FLOOR_DEG and north != (1 if after > before else 0):
            fail(f"{where}: north-going {north}, the latitude goes from {before:.9f} to "
                 f"{after:.9f}")
            wrong_movement += 1

    print(f"{wrong_movement} movement letters against the latitude's motion")
    for deep, kind in ((False, "near-Earth"), (True, "deep space")):
        print(f"{kind}: {compared[deep]} positions, worst {worst_position[deep] * 1000:.2e} m "
              f"and {worst_velocity[deep] * 1e6:.2e} mm/s")
    print(f"point below within {worst_angle:.2e} degree; {faults} moments where both give up")
    if faults == 0:
        fail("no moment where SGP4 gives up: the decaying set no longer decays")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
