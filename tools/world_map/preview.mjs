#!/usr/bin/env node
// Draws the world map data as the tracking display does (561 x 446 pixels,
// black lines on light grey) and writes a PPM picture to stdout:
//
//   node preview.mjs ../../src/display/world_map_data > /tmp/map.ppm
//   convert /tmp/map.ppm /tmp/map.png

import {readFileSync} from 'node:fs';

const WIDTH = 561, HEIGHT = 446;
const GREY = [170, 170, 170];

const text = readFileSync(process.argv[2] ?? '../../src/display/world_map_data', 'utf8');
// Each line: number, one blank, then the items; blanks inside an item are skipped.
const items = text.split('\n')
                  .filter((l) => l.length)
                  .flatMap((l) => l.slice(l.indexOf(' ') + 1).split(','))
                  .map((s) => Number(s.replace(/\s/g, '')));

const pixels = new Uint8Array(WIDTH * HEIGHT * 3);
for (let i = 0; i < WIDTH * HEIGHT; i++) pixels.set(GREY, 3 * i);

const toX = (lon) => Math.round((lon + 180) * (WIDTH - 1) / 360);
const toY = (lat) => Math.round((90 - lat) * (HEIGHT - 1) / 180);

function plot(x, y) {
  if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
    pixels.fill(0, 3 * (y * WIDTH + x), 3 * (y * WIDTH + x) + 3);
}

function drawLine(x0, y0, x1, y1) {
  const dx = Math.abs(x1 - x0), dy = -Math.abs(y1 - y0);
  const sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  let err = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 === x1 && y0 === y1) return;
    const e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

let at = 0;
for (let section = 0; section < 5; section++) {
  let open = false, pen = null;
  for (;;) {
    const x = items[at++], y = items[at++];
    if (x === 99 && y !== 99) continue;  // colour marker
    if (x === 99 && y === 99) {
      if (!open) break;  // section end
      open = false;
      continue;
    }
    const p = [toX(x), toY(y)];
    if (open)
      drawLine(pen[0], pen[1], p[0], p[1]);
    else
      plot(p[0], p[1]);
    open = true;
    pen = p;
  }
}

process.stdout.write(`P6\n${WIDTH} ${HEIGHT}\n255\n`);
process.stdout.write(pixels);
