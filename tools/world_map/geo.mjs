// Geometry helpers for the map generator: screen scale, rings, cutting,
// simplification and the number format of the data lines.

// The map is drawn into a 561 x 446 pixel viewport spanning (-180,-90)-(180,90),
// so "one pixel" is 360/560 degrees across and 180/445 degrees down.
export const PX_PER_DEG_X = 560 / 360;
export const PX_PER_DEG_Y = 445 / 180;

export function toPx([lon, lat]) { return [lon * PX_PER_DEG_X, -lat * PX_PER_DEG_Y]; }

export function bbox(points) {
  let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
  for (const [x, y] of points) {
    minX = Math.min(minX, x);
    maxX = Math.max(maxX, x);
    minY = Math.min(minY, y);
    maxY = Math.max(maxY, y);
  }
  return {minX, maxX, minY, maxY};
}

// Largest side of the bounding box, in screen pixels.
export function extentPx(points) {
  const b = bbox(points);
  return Math.max((b.maxX - b.minX) * PX_PER_DEG_X, (b.maxY - b.minY) * PX_PER_DEG_Y);
}

export function centroid(points) {
  let sx = 0, sy = 0;
  for (const [x, y] of points) {
    sx += x;
    sy += y;
  }
  return [sx / points.length, sy / points.length];
}

export function distPx(a, b) {
  return Math.hypot((a[0] - b[0]) * PX_PER_DEG_X, (a[1] - b[1]) * PX_PER_DEG_Y);
}

// A ring as stored by topojson repeats its first point at the end; drop that copy.
export function openRing(ring) {
  const last = ring[ring.length - 1];
  const same = ring.length > 1 && last[0] === ring[0][0] && last[1] === ring[0][1];
  return same ? ring.slice(0, -1) : ring.slice();
}

// Points from index a to index b (both included), walking forward round the ring.
export function ringSlice(ring, a, b) {
  const out = [];
  for (let i = a;; i = (i + 1) % ring.length) {
    out.push(ring[i]);
    if (i === b) return out;
  }
}

export function nearestIndex(ring, probe) {
  let best = -1, bestD = Infinity;
  ring.forEach((p, i) => {
    const d = Math.hypot(p[0] - probe[0], p[1] - probe[1]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  });
  if (bestD > 0.5) throw new Error(`no ring point near ${probe}`);
  return best;
}

// The ring's separate passes near a probe: one index (the closest) per run of
// neighbouring indices within the radius.
export function passesNear(ring, probe, radius) {
  const near = [];
  ring.forEach((p, i) => {
    const d = Math.hypot(p[0] - probe[0], p[1] - probe[1]);
    if (d <= radius) near.push({i, d});
  });
  const passes = [];
  for (const n of near) {
    const run = passes[passes.length - 1];
    if (run && n.i - run.lastI <= 3) {
      run.lastI = n.i;
      if (n.d < run.d) Object.assign(run, {i: n.i, d: n.d});
    } else {
      passes.push({i: n.i, d: n.d, lastI: n.i});
    }
  }
  if (passes.length > 1 && ring.length - passes[passes.length - 1].lastI + passes[0].i <= 3) {
    passes.pop();  // a run that wraps round the ring's start
  }
  return passes.map((p) => p.i);
}

// Douglas-Peucker in screen pixels; keeps both ends.
export function simplifyLine(points, tolPx) {
  if (points.length <= 2) return points.slice();
  const px = points.map(toPx);
  const keep = new Uint8Array(points.length);
  keep[0] = keep[points.length - 1] = 1;
  const stack = [[0, points.length - 1]];
  while (stack.length) {
    const [a, b] = stack.pop();
    const [ax, ay] = px[a], [bx, by] = px[b];
    const len = Math.hypot(bx - ax, by - ay);
    let worst = -1, worstD = tolPx;
    for (let i = a + 1; i < b; i++) {
      const [x, y] = px[i];
      const d = len === 0 ? Math.hypot(x - ax, y - ay) :
                            Math.abs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / len;
      if (d > worstD) {
        worstD = d;
        worst = i;
      }
    }
    if (worst >= 0) {
      keep[worst] = 1;
      stack.push([a, worst], [worst, b]);
    }
  }
  return points.filter((_, i) => keep[i]);
}

// A closed outline: split at the point farthest from the first so both halves
// keep their shape, simplify each, and repeat the first point at the end.
export function simplifyRing(ring, tolPx) {
  const start = ring[0];
  let far = 1;
  ring.forEach((p, i) => {
    if (distPx(p, start) > distPx(ring[far], start)) far = i;
  });
  const first = simplifyLine(ring.slice(0, far + 1), tolPx);
  const second = simplifyLine(ring.slice(far).concat([start]), tolPx);
  const out = first.concat(second.slice(1));
  if (out.length < 4) {
    // Too small for the tolerance: keep a triangle of its extreme points.
    let third = 1, thirdD = -1;
    ring.forEach((p, i) => {
      const d = Math.min(distPx(p, start), distPx(p, ring[far]));
      if (d > thirdD) {
        thirdD = d;
        third = i;
      }
    });
    const idx = [0, far, third].sort((a, b) => a - b);
    return idx.map((i) => ring[i]).concat([start]);
  }
  return out;
}

// Coordinates go into the data in steps of 0.05 degrees, a tenth of a pixel or
// less, which gives numbers of 0, 1 or 2 decimals.
export function quantize(v) { return Math.round(v * 20) / 20; }

// A longitude of exactly 99 would read as a marker.
const MARKER_LON = 99;
export function quantizePoint([lon, lat]) {
  let x = quantize(lon);
  if (x === MARKER_LON) x = MARKER_LON + 0.05;
  return [x, quantize(lat)];
}

export function quantizeLine(points) {
  const out = [];
  for (const p of points) {
    const q = quantizePoint(p);
    const last = out[out.length - 1];
    if (!last || last[0] !== q[0] || last[1] !== q[1]) out.push(q);
  }
  return out;
}

// Number as typed in the data: no trailing zeros, no zero before the point.
export function formatNumber(v) {
  let s = (Math.round(v * 100) / 100).toFixed(2).replace(/0+$/, '').replace(/\.$/, '');
  if (s === '-0') s = '0';
  return s.replace(/^(-?)0\./, '$1.');
}
