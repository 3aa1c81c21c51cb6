"""A brute-force pass search over the program's track model, for the reference checks.

The track: longitude L0 + g t, latitude i sin((A0 + w t - N) x pi / 180) with the
program's pi 3.1415925, radius 6359 + h km; the observer on the sphere of 6359 km. The
elevation comes from the observer-to-object vector on a grid of one second, every rise and
set from a grid of 0.05 s around it, and the highest point from the one-second grid refined
twice, the second time to a step the caller chooses. Times are in minutes from the moment
the list starts; the list covers `span` minutes.
"""
import numpy as np

EARTH_KM = 6359.0
PROGRAM_PI = float(np.float32(3.1415925))
COARSE_MIN = 1.0 / 60
FINE_MIN = 0.05 / 60


def unit(lat_deg, lon_deg):
    lat, lon = np.radians(lat_deg), np.radians(lon_deg)
    return np.stack([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)], -1)


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


class Sky:
    """The object's place and look angles from one observer, model as the program states
    it: (L0, A0, N, i, g, w, h)."""

    def __init__(self, model, observer):
        self.lon0, self.angle0, self.node, self.incl, self.g, self.w, self.alt = model
        lat, lon = np.radians(observer[0]), np.radians(observer[1])
        self.up = unit(observer[0], observer[1])
        self.north = np.array([-np.sin(lat) * np.cos(lon), -np.sin(lat) * np.sin(lon), np.cos(lat)])
        self.east = np.array([-np.sin(lon), np.cos(lon), 0.0])

    def position(self, t):
        t = np.asarray(t, dtype=float)
        lat = self.incl * np.sin((self.angle0 + self.w * t - self.node) * PROGRAM_PI / 180)
        return (EARTH_KM + self.alt) * unit(lat, self.lon0 + self.g * t)

    def look(self, t):
        d = self.position(t) - EARTH_KM * self.up
        dist = np.linalg.norm(d, axis=-1)
        elevation = np.degrees(np.arcsin(np.clip(d @ self.up / dist, -1, 1)))
        azimuth = np.degrees(np.arctan2(d @ self.east, d @ self.north)) % 360
        return elevation, azimuth


def fine_crossing(sky, low, min_el):
    t = low + np.arange(0, COARSE_MIN + FINE_MIN / 2, FINE_MIN)
    above = sky.look(t)[0] > min_el
    k = np.nonzero(above[1:] != above[:-1])[0][0]
    return (t[k] + t[k + 1]) / 2


def stretches_above(sky, min_el, span):
    """(rise, set) of each stretch above min_el, from a span before the list to a span
    after it, so that a pass under way at either end keeps its true rise or set; None
    where the stretch runs off the grid."""
    t = np.arange(-span, 2 * span + COARSE_MIN / 2, COARSE_MIN)
    above = sky.look(t)[0] > min_el
    flips = np.nonzero(above[1:] != above[:-1])[0]
    stretches, rise, open_stretch = [], None, bool(above[0])
    for k in flips:
        minute = fine_crossing(sky, t[k], min_el)
        if above[k + 1]:
            rise, open_stretch = minute, True
        elif open_stretch:
            stretches.append((rise, minute))
            open_stretch = False
    if open_stretch:
        stretches.append((rise, None))
    return stretches


def highest(sky, low, high, finest_min):
    grid = np.arange(low, high, COARSE_MIN)
    best = grid[np.argmax(sky.look(grid)[0])] if len(grid) else low
    for reach, step in ((COARSE_MIN, FINE_MIN), (FINE_MIN, finest_min)):
        around = np.clip(best + np.arange(-reach, reach + step / 2, step), low, high)
        best = around[np.argmax(sky.look(around)[0])]
    return best


def reference_passes(sky, min_el, span, finest_min, judge=None):
    """(always up, passes): each pass (rise, highest, set) in minutes, rise or set None
    where it lies off the grid, for the passes that reach into the list's span. `judge`,
    where given, is asked about the part of each pass within the span, (low, high), and
    its answer ends the pass."""
    passes = []
    for rise, set_ in stretches_above(sky, min_el, span):
        if (set_ is not None and set_ <= 0) or (rise is not None and rise >= span):
            continue
        low = rise if rise is not None else 0.0
        high = set_ if set_ is not None else float(span)
        found = (rise, highest(sky, low, high, finest_min), set_)
        if judge:
            found += (judge(low, high),)
        passes.append(found)
    always = len(passes) == 1 and (passes[0][0] is None or passes[0][0] <= 0) and \
        (passes[0][2] is None or passes[0][2] >= span)
    return always, passes
