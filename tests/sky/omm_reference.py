#!/usr/bin/python3
"""The program's OMM readers against an independent one (python3-sgp4's omm module).

Usage: /usr/bin/python3 omm_reference.py ELEMENT_SET_FIELDS_PROGRAM DATA_FOLDER

The folder's files (data/omm/README.md) hold the same five objects as two-line sets and
as OMM in CSV, JSON and XML. python3-sgp4 reads each OMM file (omm.parse_csv,
omm.parse_xml, or the JSON's list of objects) and makes its SGP4 elements with
omm.initialize(Satrec(), fields); the program's probe reads the same file and writes the
set it chooses by each object's number. They agree: the catalogue number, the epoch to the
microsecond, the angles, the mean motion, the eccentricity and B*. Satrec.twoline2rv of
sets.tle agrees with every OMM file too, so the files hold the same elements.
sets_laid_out.xml is left out: its fields as USER_DEFINED parameters are more than
python3-sgp4's reader takes. Exits 77 when this python has no sgp4.
"""
import json
import math
import subprocess
import sys
from pathlib import Path

try:
    from sgp4 import omm
    from sgp4.api import Satrec
except ImportError as missing:
    print(f"SKIP: {sys.executable} lacks sgp4 ({missing}); install python3-sgp4")
    sys.exit(77)

SERIAL_ZERO_JD = 2415018.5
MICROSECOND_DAYS = 1e-6 / 86400
ANGLE_TOLERANCE_RAD = 1e-12
RELATIVE_TOLERANCE = 1e-12
MINUTES_PER_DAY = 1440.0


def python_csv(path):
    with open(path, newline="") as file:
        return list(omm.parse_csv(file))


def python_xml(path):
    with open(path) as file:
        return list(omm.parse_xml(file))


def python_json(path):
    with open(path) as file:
        objects = json.load(file)
    return objects if isinstance(objects, list) else [objects]


OMM_FILES = [
    ("sets.csv", python_csv),
    ("sets_other_order.csv", python_csv),
    ("sets.json", python_json),
    ("sets_laid_out.json", python_json),
    ("sets.xml", python_xml),
]


def satrec_of(fields):
    fields = dict(fields)
    # The module reads the epoch without the Z a file may give it.
    fields["EPOCH"] = str(fields["EPOCH"]).removesuffix("Z")
    sat = Satrec()
    omm.initialize(sat, fields)
    return sat


def two_line_satrecs(path):
    lines = [line.rstrip("\n") for line in open(path)]
    return [Satrec.twoline2rv(lines[i + 1], lines[i + 2]) for i in range(0, len(lines), 3)]


def program_sets(probe, path, numbers):
    run = subprocess.run([probe, str(path)], input="".join(f"{n}\n" for n in numbers),
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"{probe} {path}: exit {run.returncode}: {run.stderr.strip()}")
    sets = {}
    for line in run.stdout.splitlines():
        values = line.split(" ", 11)
        number = int(values[0])
        sets[number] = {
            "serial": float(values[3]), "bstar": float(values[4]),
            "inclination": float(values[5]), "node": float(values[6]),
            "eccentricity": float(values[7]), "perigee": float(values[8]),
            "mean_anomaly": float(values[9]), "mean_motion": float(values[10]),
        }
    return sets


def close(a, b, relative=RELATIVE_TOLERANCE):
    return abs(a - b) <= relative * max(abs(a), abs(b), 1e-300) or a == b


def differences(what, sat, reference):
    """Where two Satrecs' elements differ, as lines."""
    found = []
    epoch_days = (sat.jdsatepoch - reference.jdsatepoch) + (sat.jdsatepochF - reference.jdsatepochF)
    if abs(epoch_days) > MICROSECOND_DAYS:
        found.append(f"{what}: epoch {epoch_days * 86400e6:.3f} us apart")
    for name in ("inclo", "nodeo", "argpo", "mo"):
        if abs(getattr(sat, name) - getattr(reference, name)) > ANGLE_TOLERANCE_RAD:
            found.append(f"{what}: {name} {getattr(sat, name)!r} against {getattr(reference, name)!r}")
    for name in ("no_kozai", "ecco", "bstar"):
        if not close(getattr(sat, name), getattr(reference, name)):
            found.append(f"{what}: {name} {getattr(sat, name)!r} against {getattr(reference, name)!r}")
    if sat.satnum != reference.satnum:
        found.append(f"{what}: number {sat.satnum} against {reference.satnum}")
    return found


def program_differences(what, mine, sat):
    """Where the program's set differs from python3-sgp4's elements, as lines."""
    found = []
    # The serial's days and python's split Julian date, subtracted where both are exact.
    epoch_days = (sat.jdsatepoch - SERIAL_ZERO_JD - mine["serial"]) + sat.jdsatepochF
    if abs(epoch_days) > MICROSECOND_DAYS:
        found.append(f"{what}: epoch {epoch_days * 86400e6:.3f} us from python3-sgp4's")
    for key, name in (("inclination", "inclo"), ("node", "nodeo"), ("perigee", "argpo"),
                      ("mean_anomaly", "mo")):
        if abs(math.radians(mine[key]) - getattr(sat, name)) > ANGLE_TOLERANCE_RAD:
            found.append(f"{what}: {key} {mine[key]!r} deg against {name} {getattr(sat, name)!r}")
    mean_motion = mine["mean_motion"] * 2 * math.pi / MINUTES_PER_DAY
    if not close(mean_motion, sat.no_kozai):
        found.append(f"{what}: mean motion {mine['mean_motion']!r} rev/day against "
                     f"{sat.no_kozai!r} rad/min")
    if not close(mine["eccentricity"], sat.ecco):
        found.append(f"{what}: eccentricity {mine['eccentricity']!r} against {sat.ecco!r}")
    if not close(mine["bstar"], sat.bstar):
        found.append(f"{what}: B* {mine['bstar']!r} against {sat.bstar!r}")
    return found


def main():
    probe, folder = sys.argv[1], Path(sys.argv[2])
    two_line = two_line_satrecs(folder / "sets.tle")
    numbers = [sat.satnum for sat in two_line]
    failures = []
    checked = 0
    tle_sets = program_sets(probe, folder / "sets.tle", numbers)
    for sat in two_line:
        failures += program_differences(f"sets.tle {sat.satnum}", tle_sets[sat.satnum], sat)
        checked += 1
    for name, read in OMM_FILES:
        objects = read(folder / name)
        sats = [satrec_of(fields) for fields in objects]
        if [sat.satnum for sat in sats] != numbers:
            failures.append(f"{name}: objects {[sat.satnum for sat in sats]}, not {numbers}")
            continue
        mine = program_sets(probe, folder / name, numbers)
        for sat, reference in zip(sats, two_line):
            what = f"{name} {sat.satnum}"
            failures += differences(what + " against sets.tle", sat, reference)
            failures += program_differences(what, mine[sat.satnum], sat)
            checked += 1
    for failure in failures:
        print("FAIL", failure)
    print(f"{checked} element sets checked, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
