// The page's figures: its size, the first menu on the canvas, and a one-year catch-up in
// the page (scripted and typed in) against the native headless runner on this machine, the
// typed one against the window's native drawing path as well (the benchmark program's
// BM_CatchUpOneYearDrawn/window_frames, run in between).
//
// Usage: node page_bench.mjs HEADLESS_RUNNER WEB_OUT_DIR NODE_DIR NATIVE_BENCHMARKS
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serveFolder } from '../../scripts/serve-web.mjs';
import { canvasImage, launchChromium, type } from '../../tests/web/page_driver.mjs';

const [runner, webOut, nodeDir, nativeBench] = process.argv.slice(2).map(p => resolve(p));


const kRepeats = 5;
const now = '2026-12-20T03:00:00';
// A typed mission time of 365 days: 525,600 cycles of catch-up, then Slow mode, whose first
// step comes at once; the screen then stays as it is for a minute.
const yearKeys = '1\n\n\n\n\nm\n365\n0\n0\nV\n\n';
const afterFirstSlowStep = '{wait 2}{stop}';

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const gz = file => gzipSync(readFileSync(file), { level: 9 }).length;
const kb = bytes => `${(bytes / 1024).toFixed(1)} KB`;

const site = join(webOut, 'site');
const siteGz = readdirSync(site).reduce((sum, f) => sum + gz(join(site, f)), 0);
console.log(`wasm: ${kb(statSync(join(site, 'index.wasm')).size)}`);
console.log(`site gzipped: ${kb(siteGz)}; single file gzipped: ${kb(gz(join(webOut, 'znq41.html')))}`);

const browser = await launchChromium(nodeDir);
const server = await serveFolder(site);
const urls = {
  file: pathToFileURL(join(webOut, 'znq41.html')).href,
  localhost: `http://127.0.0.1:${server.address().port}/`,
};

async function withPage(work) {
  const page = await browser.newPage();
  try {
    return await work(page);
  } finally {
    await page.close();
  }
}

try {
  for (const [where, url] of Object.entries(urls)) {
    const times = [];
    for (let i = 0; i < kRepeats; i++) {
      times.push(await withPage(async page => {
        await page.goto(url);
        await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
        return page.evaluate(() => window.znqFirstFrameMs);
      }));
    }
    console.log(`first menu (${where}): median ${median(times).toFixed(0)} ms of ${kRepeats} loads`);
  }

  const native = [];
  const dir = mkdtempSync(join(tmpdir(), 'znq41-bench-'));
  writeFileSync(join(dir, 'keys'), yearKeys);
  for (let i = 0; i < kRepeats; i++) {
    const start = performance.now();
    execFileSync(runner, ['--now', now, '--keys', join(dir, 'keys')]);
    native.push(performance.now() - start);
  }
  console.log(`one-year catch-up, native headless runner: median ${median(native).toFixed(0)} ms`);

  let finalFrame;
  const scripted = [];
  for (let i = 0; i < kRepeats; i++) {
    scripted.push(await withPage(async page => {
      const keys = encodeURIComponent(yearKeys + afterFirstSlowStep);
      await page.goto(`${urls.file}?now=${now}&keys=${keys}`);
      await page.waitForFunction(() => document.title.startsWith('ended='), { timeout: 120000 });
      finalFrame = (await canvasImage(page)).rgb;
      return Number(await page.evaluate(() => document.body.dataset.runMs));
    }));
  }
  console.log(`one-year catch-up, page's scripted mode: median ${median(scripted).toFixed(0)} ms ` +
              `(${(median(scripted) / median(native)).toFixed(2)} x native)`);

  // Typed in: from the last Enter to the frame after the catch-up, after which the screen
  // stays as it is for a minute. The page is left alone until its frames have stopped for
  // a second (reading the canvas back would take the page's own thread), then checked.
  // Each typed run alternates with a run of the window's drawing path: the same cycles with
  // a frame per 1/60 s, natively.
  const typed = [];
  const drawn = [];
  for (let i = 0; i < kRepeats; i++) {
    const report = JSON.parse(execFileSync(nativeBench, ['--benchmark_format=json',
      '--benchmark_filter=^BM_CatchUpOneYearDrawn/window_frames$'], { encoding: 'utf8' }));
    const [run] = report.benchmarks;
    if (run.time_unit !== 'ms') throw new Error(`the benchmark reports in ${run.time_unit}`);
    drawn.push(run.real_time);
    typed.push(await withPage(async page => {
      // The page's clock starts where the scripted run's does (the launch line shows the
      // minute the mission time stands for), and runs at real speed.
      await page.evaluateOnNewDocument(at => {
        const realNow = Date.now;
        const shift = Date.parse(at) - realNow();
        Date.now = () => realNow() + shift;
      }, now);
      await page.goto(urls.file);
      await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
      await type(page, yearKeys.slice(0, -1));
      const start = await page.evaluate(() => performance.now());
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        since => performance.now() - window.znqLastFrameMs > 1000 && window.znqLastFrameMs > since,
        { timeout: 60000, polling: 100 }, start);
      if (!(await canvasImage(page)).rgb.equals(finalFrame)) throw new Error('the catch-up ended elsewhere');
      return (await page.evaluate(() => window.znqLastFrameMs)) - start;
    }));
  }
  console.log(`one-year catch-up, native drawn path with the window's frames: median ` +
              `${median(drawn).toFixed(0)} ms`);
  console.log(`one-year catch-up, typed into the page: median ${median(typed).toFixed(0)} ms ` +
              `(${(median(typed) / median(native)).toFixed(2)} x native, ` +
              `${(median(typed) / median(drawn)).toFixed(2)} x the native drawn path)`);
} finally {
  await browser.close();
  server.close();
}
