#!/usr/bin/env node
// Generates the built-in world map data, src/display/world_map_data, from the
// Natural Earth 1:50m country outlines (public domain), as shipped in TopoJSON
// by the world-atlas package. Rerun with:
//
//   cd tools/world_map && npm ci && node generate.mjs > ../../src/display/world_map_data
//
// The output is the same on every run; counts are written to stderr.
// Line format and sections: see README.md beside this file.

import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {feature, mesh} from 'topojson-client';

import {centroid, distPx, extentPx, formatNumber, nearestIndex, openRing, passesNear, quantizeLine, quantizePoint, ringSlice, simplifyLine, simplifyRing} from './geo.mjs';
import {layOut} from './layout.mjs';

const require = createRequire(import.meta.url);
const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-50m.json')));

const COAST = 2;   // colour marker before coastlines
const BORDER = 3;  // colour marker before land borders
const FIRST_LINE = 9852;
const LAST_LINE = 10084;
// First line of each of the five sections; each section ends on the line
// before the next one begins, the last on LAST_LINE.
const SECTION_LINES = [9852, 9950, 10006, 10027, 10078];
const SECTION1_END_LINE = SECTION_LINES[1] - 1;
// Rows of section 1 with a fixed place.
const ALASKA_MARKER_LINE = 9855;  // the border colour, alone
const ALASKA_BORDER_LINE = 9856;  // the border along the 141st meridian
const ALEUTIANS_LINE = 9859;
const BORDER_49_LINE = 9884;  // the coast turns into the border along the 49th parallel
// Map points aimed at per section; the simplification tolerance is chosen so
// that each section comes close without going over.
const TARGET_POINTS = [980, 600, 360, 500, 110];
const MIN_LAT = -82;      // Antarctica is cut off here, as the map draws it
const POLY_MIN_PX = 2.5;  // smaller islands become a dot or are left out
const DOT_MIN_PX = 1;
const DOT_CLEARANCE_PX = 4;  // a dot only where nothing else is drawn near it
const DOT_SPACING_PX = 4;
const HAWAII_DOT_MIN_PX = 0.5;  // Hawaii's smaller islands are shown even so
// Off Antarctica's coarse coast only large islands stay clear of it.
const ANTARCTIC_ISLAND_MIN_PX = 5;
const UNWRAP_BELOW_LON = -100;  // north-eastern Asia continues past 180

// Rows of the data that are fixed by the map's layout, as typed.
const HAWAII = [
  ['-155.65', '18.9'],
  ['-155.9', '19.1'],
  ['-155.9', '19.35'],
  ['-156.1', '19.75'],
  ['-155.8', '20'],
  ['- 155.85', '20.25'],
  ['-154.8', '19.5'],
  ['-155.65', '18.9'],
];
// The Aleutians as one stroke: out past 180 degrees west and back along the chain.
const ALEUTIANS_START = [[-177.5, 52], [-190, 52.5], [-175, 52]];
const ALEUTIAN_STEP_DEG = 1.2;
// The Aral Sea is not an outline of the country data: its mid-20th-century
// shore, drawn by hand at the scale of the map.
const ARAL = [
  [58.6, 46.35],
  [59.6, 46.2],
  [60.5, 46.7],
  [61.6, 46.8],
  [61, 46.1],
  [61.6, 45.4],
  [61.2, 44.6],
  [60.1, 44],
  [59.2, 43.5],
  [58.4, 44],
  [58.2, 45],
  [58.6, 46.35],
];

// Probes that find where the Afro-Eurasian outline is cut into sections.
const CAPE_OF_GOOD_HOPE = [18.46, -34.35];
const CRIMEA = [34.08, 44.42];
const BOSPORUS_NORTH = [29.08, 41.2];
const SUEZ = [32.56, 29.97];
const YUGORSKY_STRAIT = [60.56, 69.69];  // Europe ends, northern Asia begins
const TUMEN_MOUTH = [130.69, 42.3];      // northern Asia ends, southern Asia begins

const US = '840', CANADA = '124', MEXICO = '484';

// ---- source outlines -------------------------------------------------------

function landRings() {
  const land = feature(topology, topology.objects.land);
  const geometry = land.features ? land.features[0].geometry : land.geometry;
  const rings = [];
  for (const polygon of geometry.coordinates) {
    polygon.forEach((ring, i) => rings.push({points: openRing(ring), hole: i > 0}));
  }
  return rings;
}

function unwrap(points) { return points.map(([x, y]) => [x < UNWRAP_BELOW_LON ? x + 360 : x, y]); }

function crossesDateLine(points) {
  return points.some((p, i) => i > 0 && Math.abs(p[0] - points[i - 1][0]) > 180);
}

// The shared border of two countries as one line, longest piece, from the end
// nearer `startNear`.
function border(a, b, keep, startNear) {
  const m = mesh(
      topology, topology.objects.countries,
      (p, q) => (p.id === a && q.id === b) || (p.id === b && q.id === a));
  const line = m.coordinates.filter(keep).sort((p, q) => q.length - p.length)[0].slice();
  const head = line[0], tail = line[line.length - 1];
  const dHead = Math.hypot(head[0] - startNear[0], head[1] - startNear[1]);
  const dTail = Math.hypot(tail[0] - startNear[0], tail[1] - startNear[1]);
  return dHead <= dTail ? line : line.reverse();
}

function exactIndex(ring, point) {
  const i = nearestIndex(ring, point);
  if (Math.hypot(ring[i][0] - point[0], ring[i][1] - point[1]) > 1e-9) {
    throw new Error(`border end ${point} is not on the coast`);
  }
  return i;
}

// True when the indices lie in this cyclic order round the ring.
function inCyclicOrder(indices) {
  let descents = 0;
  indices.forEach((v, i) => {
    if (v > indices[(i + 1) % indices.length]) descents++;
  });
  return descents === 1;
}

// Antarctica's outline runs from -180 round to 180; the polar closing edge is
// dropped and the coast is cut off at MIN_LAT.
function antarcticCoast(ring) {
  const seam = ring.findIndex((p, i) => Math.abs(ring[(i + 1) % ring.length][0] - p[0]) > 180);
  let line = ringSlice(ring, (seam + 1) % ring.length, seam);
  if (line[0][0] > 0) line.reverse();
  const clipped = [];
  line.forEach((p, i) => {
    const q = line[i - 1];
    if (q && (q[1] < MIN_LAT) !== (p[1] < MIN_LAT)) {
      const t = (MIN_LAT - q[1]) / (p[1] - q[1]);
      clipped.push([q[0] + t * (p[0] - q[0]), MIN_LAT]);
    }
    clipped.push([p[0], Math.max(p[1], MIN_LAT)]);
  });
  const last = clipped[clipped.length - 1];
  if (last[0] < 180) clipped.push([180, last[1]]);
  return clipped;
}

// Which section an island belongs to, by its centre.
function sectionOfIsland([cx, cy]) {
  if (cy < -60 || (cy < -48 && !(cx > -80 && cx < -55))) return 5;
  if (cx > 180) return cy > 45 ? 3 : 4;
  if (cy >= 45 && cx >= 50) return 3;               // Arctic Russia, Sakhalin, Kurils
  if (cx >= 128 && cx < 160 && cy >= 30) return 3;  // Japan
  if (cx < -100 && cy < 15) return 4;               // Polynesia
  if (cx < -10 && (cx < -30 || cy > 45)) return 1;  // Americas, Greenland, Iceland
  if (cx < 60 && !(cx >= 42 && cy >= 10 && cy < 45)) return 2;
  return 4;
}

function isAleutian([cx, cy]) { return cy > 51 && cy < 55.5 && (cx >= 172 || cx <= -163.5); }

function isHawaiian([cx, cy]) { return cx > -160.6 && cx < -154 && cy > 18.5 && cy < 22.5; }

function isBigIsland([cx, cy]) { return cx > -156.2 && cx < -154.7 && cy > 18.8 && cy < 20.4; }

// ---- pieces of each section --------------------------------------------------

const rings = landRings();
const eurasia = rings.find((r) => r.points.some((p) => distPx(p, CAPE_OF_GOOD_HOPE) < 0.1));
const caspian = rings.find((r) => r.hole && centroid(r.points)[1] > 30);
const antarctica =
    rings.find((r) => !r.hole && r.points.length > 1000 && r.points.some((p) => p[1] < -80));

const b141 = border(US, CANADA, (l) => l.some((p) => p[0] < -140), [-141, 70]);
const b49 = border(US, CANADA, (l) => l.some((p) => p[0] > -70), [-125, 49]);
const bMexico = border(US, MEXICO, () => true, [-97, 26]);
const americas = rings.find((r) => r.points.some((p) => p[0] === b49[0][0] && p[1] === b49[0][1]));

// The Americas' outline is cut where the borders meet the coast.
function americasArcs() {
  let ring = americas.points;
  const ends = () => [b141[0], b141[b141.length - 1], b49[0], bMexico[bMexico.length - 1],
                      bMexico[0], b49[b49.length - 1]]
                         .map((p) => exactIndex(ring, p));
  if (!inCyclicOrder(ends())) ring = ring.slice().reverse();
  const [p, q, w, m1, m2, e] = ends();
  if (!inCyclicOrder([p, q, w, m1, m2, e])) throw new Error('unexpected Americas outline');
  return {
    alaska: ringSlice(ring, p, q),  // Beaufort Sea round Alaska to the Portland Canal
    britishColumbia: ringSlice(ring, q, w),
    usWest: ringSlice(ring, w, m1),
    latinAmerica: ringSlice(ring, m1, m2),
    usEast: ringSlice(ring, m2, e),
    canadaEast: ringSlice(ring, e, p),  // Maine border round Labrador and the Arctic
  };
}

function eurasiaArcs() {
  const ring = eurasia.points;
  const bosporus = passesNear(ring, BOSPORUS_NORTH, 0.12);
  if (bosporus.length !== 2) throw new Error('Bosporus not found twice');
  let [inA, inB] = bosporus;
  const crimea = nearestIndex(ring, CRIMEA);
  if (!(crimea > inA && crimea < inB)) [inA, inB] = [inB, inA];
  const suez = nearestIndex(ring, SUEZ), yugor = nearestIndex(ring, YUGORSKY_STRAIT);
  const tumen = nearestIndex(ring, TUMEN_MOUTH);
  if (!inCyclicOrder([inA, inB, yugor, tumen, suez])) throw new Error('unexpected Eurasia');
  return {
    blackSea: ringSlice(ring, inA, inB),
    europe: ringSlice(ring, inB, yugor),
    northAsia: unwrap(ringSlice(ring, yugor, tumen)),
    southAsia: ringSlice(ring, tumen, suez),
    africa: ringSlice(ring, suez, inA),  // with the Levant and Anatolia's western shores
  };
}

// Every island outline with its section, and whether it is drawn as an outline
// or as a single dot.
function islands() {
  const out = [];
  for (const r of rings) {
    if (r === eurasia || r === americas || r === antarctica || r.hole) continue;
    let points = r.points;
    if (points.every((p) => p[1] < -89)) continue;  // polar closing edge
    if (crossesDateLine(points)) points = points.map(([x, y]) => [x < 0 ? x + 360 : x, y]);
    const c = centroid(points);
    if (isBigIsland(c) || isAleutian(c)) continue;
    const section = sectionOfIsland(c);
    if (section === 5 && c[1] < -76) continue;  // islands inside the ice shelves
    const extent = extentPx(points);
    if (c[1] < -60 && extent < ANTARCTIC_ISLAND_MIN_PX) continue;
    if (section === 4 && c[0] > 180) continue;  // slivers of Fiji across the date line
    out.push({points, centre: c, extent, section, hawaiian: isHawaiian(c)});
  }
  const outlines = out.filter((i) => i.extent >= POLY_MIN_PX);
  const dots = [];
  const candidates = out.filter(
                            (i) => i.extent < POLY_MIN_PX &&
                                i.extent >= (i.hawaiian ? HAWAII_DOT_MIN_PX : DOT_MIN_PX))
                         .sort((a, b) => b.extent - a.extent);
  const bigLand =
      [eurasia, americas, antarctica].map((r) => r.points).concat(outlines.map((i) => i.points));
  for (const c of candidates) {
    const clear = c.hawaiian ||
        (bigLand.every((pts) => pts.every((p) => distPx(p, c.centre) >= DOT_CLEARANCE_PX)) &&
         dots.every((d) => distPx(d.centre, c.centre) >= DOT_SPACING_PX));
    if (clear) dots.push(c);
  }
  return {outlines, dots};
}

function aleutianStroke() {
  const centres = rings.map((r) => r.points)
                      .filter((pts) => !crossesDateLine(pts))
                      .map((pts) => ({c: centroid(pts), e: extentPx(pts)}))
                      .filter(({c, e}) => isAleutian(c) && c[0] < 0 && c[0] > -175 && e >= 0.5)
                      .map(({c}) => c)
                      .sort((a, b) => a[0] - b[0]);
  const stroke = ALEUTIANS_START.slice();
  for (const c of centres) {
    if (c[0] - stroke[stroke.length - 1][0] >= ALEUTIAN_STEP_DEG) stroke.push(c);
  }
  return stroke;
}

// ---- building the sections for a tolerance ------------------------------------

const point = ([x, y]) => ({x, y});
const line = (points, tol) => quantizeLine(simplifyLine(points, tol)).map(point);
const outline = (points, tol) => quantizeLine(simplifyRing(points, tol)).map(point);
const seg = (colour, points) => ({colour, points});

function islandChains(list, tol) {
  return list.map((i) => {
    const pts = outline(i.points, tol);
    return pts.length >= 4 ? [seg(COAST, pts)] : [seg(COAST, [point(quantizePoint(i.centre))])];
  });
}

function dotChains(list) { return list.map((i) => [seg(COAST, [point(quantizePoint(i.centre))])]); }

const AM = americasArcs();
const EA = eurasiaArcs();
const ISLANDS = islands();
const ALEUTIANS = aleutianStroke().map(quantizePoint);
const ANTARCTIC = antarcticCoast(antarctica.points);
const bySection = (n, list) => list.filter((i) => i.section === n);

// Section 1 comes in groups so that the fixed rows fall on their lines.
function section1(tol) {
  const hawaii = [
    [seg(COAST, HAWAII.map(([sx, sy]) => ({
                             x: Number(sx.replace(' ', '')),
                             y: Number(sy),
                             text: `${sx},${sy}`,
                           })))]
  ].concat(dotChains(bySection(1, ISLANDS.dots).filter((i) => i.hawaiian)));
  const alaskaBorder = [[{...seg(BORDER, line(b141, tol)), markerTag: 'alaskaBorderMarker'}]];
  alaskaBorder[0][0].points[0].tag = 'alaskaBorder';
  const aleutians = [[seg(COAST, ALEUTIANS.map(point))]];
  aleutians[0][0].points[0].tag = 'aleutians';

  const northWest = line(AM.alaska, tol).concat(line(AM.britishColumbia, tol).slice(1));
  northWest[northWest.length - 1].tag = 'border49';
  const canada =
      [seg(COAST, northWest), seg(BORDER, line(b49, tol)), seg(COAST, line(AM.canadaEast, tol))];
  const unitedStates = [
    seg(COAST, line(AM.usEast, tol).reverse()), seg(BORDER, line(bMexico, tol)),
    seg(COAST, line(AM.usWest, tol).reverse())
  ];
  const latin = [seg(COAST, line(AM.latinAmerica, tol))];

  const isl = bySection(1, ISLANDS.outlines).sort((a, b) => b.extent - a.extent);
  const nearAlaska = isl.filter((i) => i.centre[0] < -130 && i.centre[1] > 50);
  const others = isl.filter((i) => !nearAlaska.includes(i));
  const dots = bySection(1, ISLANDS.dots).filter((i) => !i.hawaiian);
  return {
    hawaii,
    alaskaBorder,
    aleutians,
    nearAlaska: islandChains(nearAlaska, tol),
    others: islandChains(others, tol),
    dots: dotChains(dots),
    mainland: [canada, unitedStates, latin]
  };
}

function section2(tol) {
  return [[seg(COAST, line(EA.africa, tol))], [seg(COAST, line(EA.europe, tol))]].concat(
      islandChains(bySection(2, ISLANDS.outlines), tol), dotChains(bySection(2, ISLANDS.dots)));
}

function section3(tol) {
  const isl = bySection(3, ISLANDS.outlines).map((i) => ({...i, points: unwrap(i.points)}));
  return [
    [seg(COAST, line(EA.northAsia, tol))], [seg(COAST, line(EA.blackSea, tol))],
    [seg(COAST, outline(caspian.points, tol))], [seg(COAST, ARAL.map(point))]
  ].concat(islandChains(isl, tol), dotChains(bySection(3, ISLANDS.dots)));
}

function section4(tol) {
  return [[seg(COAST, line(EA.southAsia, tol))]].concat(
      islandChains(bySection(4, ISLANDS.outlines), tol), dotChains(bySection(4, ISLANDS.dots)));
}

function section5(tol) {
  return [[seg(COAST, line(ANTARCTIC, tol))]].concat(
      islandChains(bySection(5, ISLANDS.outlines), tol), dotChains(bySection(5, ISLANDS.dots)));
}

function flatChains(s) {
  return Array.isArray(s) ? s : [
    ...s.hawaii, ...s.alaskaBorder, ...s.aleutians, ...s.nearAlaska, ...s.others, ...s.mainland,
    ...s.dots
  ];
}

// Map points as drawn: a point shared by two segments of one chain counts once.
function countPoints(chains) {
  let n = 0;
  for (const chain of chains) {
    let last = null;
    for (const s of chain) {
      for (const p of s.points) {
        if (!last || p.x !== last.x || p.y !== last.y) n++;
        last = p;
      }
    }
  }
  return n;
}

// The finest tolerance that keeps the section within its point target.
function fitTolerance(build, target) {
  let lo = 0.05, hi = 20;
  for (let k = 0; k < 40; k++) {
    const mid = Math.sqrt(lo * hi);
    if (countPoints(flatChains(build(mid))) > target)
      lo = mid;
    else
      hi = mid;
  }
  return {tol: hi, chains: build(hi)};
}

// ---- writing ---------------------------------------------------------------------

// Pairs as text, with colour markers where the colour changes and a pen-up
// marker after each chain; then the section end.
function emit(chains, state) {
  const pairs = [];
  for (const chain of chains) {
    let last = null;
    for (const s of chain) {
      if (s.colour !== state.colour) {
        pairs.push({text: `99,${s.colour}`, tag: s.markerTag});
        state.colour = s.colour;
      }
      for (const p of s.points) {
        if (last && p.x === last.x && p.y === last.y) continue;
        pairs.push({text: p.text ?? `${formatNumber(p.x)},${formatNumber(p.y)}`, tag: p.tag});
        last = p;
      }
    }
    pairs.push({text: '99,99'});
  }
  pairs.push({text: '99,99', tag: 'sectionEnd'});
  return pairs;
}

function charsOf(pairs) { return pairs.reduce((n, p) => n + p.text.length + 1, 0); }

// Blocks of pairs that start at fixed lines, cut at tagged pairs.
function blocksAt(pairs, cuts) {
  const blocks = [];
  cuts.forEach(([line, tag], k) => {
    const from = tag === null ? 0 : pairs.findIndex((p) => p.tag === tag);
    const next = cuts[k + 1];
    const to = next ? pairs.findIndex((p) => p.tag === next[1]) : pairs.length;
    if (from < 0 || to < from) throw new Error(`tag ${tag} misplaced`);
    blocks.push({line, pairs: pairs.slice(from, to).map((p) => p.text)});
  });
  return blocks;
}

function main() {
  const state = {colour: null};
  const stats = [];
  const blocks = [];

  // Section 1: islands are moved in front of the 49th-parallel row until the
  // lines before it are about as full as the lines after it.
  const s1 = fitTolerance(section1, TARGET_POINTS[0]);
  const parts = s1.chains;
  const before = [...parts.hawaii, ...parts.alaskaBorder, ...parts.aleutians, ...parts.nearAlaska];
  const rest = parts.others.slice();
  const moved = [];
  const fill = () => {
    const probe =
        emit([...before, ...moved, ...parts.mainland, ...rest, ...parts.dots], {...state});
    const at = probe.findIndex((p) => p.tag === 'border49');
    const from = probe.findIndex((p) => p.tag === 'aleutians');
    const end = probe.findIndex((p) => p.tag === 'sectionEnd');
    return [
      charsOf(probe.slice(from, at)) / (BORDER_49_LINE - ALEUTIANS_LINE),
      charsOf(probe.slice(at, end)) / (SECTION1_END_LINE - BORDER_49_LINE),
    ];
  };
  while (rest.length && fill()[0] < fill()[1]) moved.push(rest.shift());
  const chains1 = [...before, ...moved, ...parts.mainland, ...rest, ...parts.dots];
  const pairs1 = emit(chains1, state);
  const s1Blocks = blocksAt(pairs1, [
    [FIRST_LINE, null], [ALASKA_MARKER_LINE, 'alaskaBorderMarker'],
    [ALASKA_BORDER_LINE, 'alaskaBorder'], [ALEUTIANS_LINE, 'aleutians'],
    [BORDER_49_LINE, 'border49'], [SECTION1_END_LINE, 'sectionEnd']
  ]);
  // Hawaii's first outline, with its markers, stays whole on the first line.
  const hawaiiRow = HAWAII.length + 2;
  s1Blocks[0].pairs.splice(0, hawaiiRow, s1Blocks[0].pairs.slice(0, hawaiiRow).join(','));
  blocks.push(...s1Blocks);
  stats.push({section: 1, tol: s1.tol, chains: chains1, pairs: pairs1});

  const builders = [section2, section3, section4, section5];
  builders.forEach((build, k) => {
    const n = k + 2;
    const last = n === SECTION_LINES.length;
    const {tol, chains} = fitTolerance(build, TARGET_POINTS[n - 1]);
    const pairs = emit(chains, state);
    if (last) pairs.push({text: '999,999'});  // the end marker shares the last section end's line
    const first = SECTION_LINES[n - 1];
    const endLine = last ? LAST_LINE : SECTION_LINES[n] - 1;
    blocks.push(...blocksAt(pairs, [[first, null], [endLine, 'sectionEnd']]));
    stats.push({section: n, tol, chains, pairs});
  });

  const lines = layOut(blocks, LAST_LINE);
  if (lines[0].number !== FIRST_LINE || lines.length !== LAST_LINE - FIRST_LINE + 1) {
    throw new Error('line count');
  }
  // Two lines were typed without the usual blank after the line number.
  for (const first of [SECTION_LINES[1], SECTION_LINES[3]]) {
    const l = lines.find((x) => x.number === first);
    l.text = l.text.trimStart();
  }
  process.stdout.write(lines.map((l) => `${l.number} ${l.text}\n`).join(''));
  report(stats, lines);
}

function report(stats, lines) {
  let totals = {points: 0, polylines: 0, pairs: 0};
  for (const {section, tol, chains, pairs} of stats) {
    const points = countPoints(chains);
    const all = chains.flatMap((c) => c.flatMap((s) => s.points));
    const xs = all.map((p) => p.x), ys = all.map((p) => p.y);
    const colours = pairs.filter((p) => /^99,[23]$/.test(p.text)).length;
    process.stderr.write(
        `section ${section}: tolerance ${tol.toFixed(2)} px, ${chains.length} polylines, ` +
        `${points} points, ${pairs.length} pairs, ${colours} colour markers, ` +
        `lon ${Math.min(...xs)}..${Math.max(...xs)}, lat ${Math.min(...ys)}..${Math.max(...ys)}\n`);
    totals.points += points;
    totals.polylines += chains.length;
    totals.pairs += pairs.length;
  }
  const longest = Math.max(...lines.map((l) => l.text.length));
  process.stderr.write(
      `total: ${lines.length} lines, ${totals.pairs} pairs, ${2 * totals.pairs} items, ` +
      `${totals.points} points, ${totals.polylines} polylines, longest text ${longest}\n`);
}

main();
