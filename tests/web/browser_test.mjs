// The page in headless Chromium against the headless runner: the same key scripts on the
// same virtual clock must end with the same end line and the same final frame, pixel for
// pixel, from the single file on disk and from the served site. The interactive page is
// typed into as a user would, down the E path to its closing screen and started again.
// Loading, every failure to start, the icons and the sharp scaling are checked as well.
//
// Usage: node browser_test.mjs HEADLESS_RUNNER WEB_OUT_DIR NODE_DIR, with puppeteer-core
// installed in NODE_DIR from this folder's package.json.
import { execFile, execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

import { serveFolder } from '../../scripts/serve-web.mjs';
import { canvasImage, launchChromium, type } from './page_driver.mjs';

const [runner, webOut, nodeDir] = process.argv.slice(2).map(p => resolve(p));

const now = '2026-12-20T03:00:00';
// One time zone, with daylight saving, for the runner and the browser (both inherit it):
// the mission's moment in UTC comes from its rules.
process.env.TZ = 'America/New_York';

// Dialogue answers: KSC, heading S, altitude and inclination by default, a typed mission
// time (none, or 3 hours to catch up), then the display type and the start prompt.
const dialogue = (display, met = '0\n0\n0') => `1\n\n\n\n\nm\n${met}\n${display}\n\n`;
const cases = [
  { name: 'dialogue on the text screen', keys: '1\n\n\n\n\nm\n0\n' },
  { name: 'VGA track in Quick mode, 300 cycles', keys: dialogue('V') + 'Q{cycles 300}{stop}' },
  { name: 'EGA track after a 3-hour catch-up', keys: dialogue('E', '0\n3\n0') + '{cycles 20}{stop}' },
  { name: 'CGA track, Quick, then R to the help pages', keys: dialogue('C') + 'Q{cycles 250}R' },
  { name: 'E path to the closing screen', keys: dialogue('V') + 'Q{cycles 120}E' },
  { name: 'on-orbit start, altitude in km, lowered twice',
    keys: '7\n33,30,s\n80,42,west\nN\n\n412.7K\n51.6\nm\n0\n0\n0\nV\n\n' +
          'Q{cycles 200}{up}{down}{down}{cycles 100}{stop}' },
  { name: 'cursor keys and M change the orbit', keys: dialogue('V') + 'Q{cycles 50}{up}{up}M{cycles 100}{left}{cycles 100}{stop}' },
  { name: 'the passes page after P', keys: dialogue('V') + 'Q{cycles 60}P45\n-100\n\n{stop}' },
  { name: 'back to the EGA track from the passes page',
    keys: dialogue('E') + 'Q{cycles 60}P\n\n\nx{cycles 60}{stop}' },
  { name: 'footprint and night over a VGA track in Quick mode',
    keys: dialogue('V') + 'FNQ{cycles 300}{up}{up}{cycles 40}{stop}' },
  { name: 'night over a CGA track after a 3-hour catch-up, then the footprint',
    keys: dialogue('C', '0\n3\n0') + 'N{cycles 20}F{cycles 5}{stop}' },
];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The runner's PNG as RGB rows: 8-bit RGB, any of the five row filters.
function decodePng(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error('not 8-bit RGB');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const upLeft = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      const p = left + up - upLeft;  // the Paeth predictor's estimate
      const predictor = [0, left, up, (left + up) >> 1,
        Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
          ? left : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft][filter];
      rgb[y * stride + x] = (row[x] + predictor) & 0xff;
    }
  }
  return { width, height, rgb };
}

function runHeadless(keys, at = now, elements = '') {
  const dir = mkdtempSync(join(tmpdir(), 'znq41-web-'));
  writeFileSync(join(dir, 'keys'), keys);
  writeFileSync(join(dir, 'sets.tle'), elements);
  const line = execFileSync(runner, ['--now', at, '--keys', join(dir, 'keys'), '--out', dir,
    ...(elements ? ['--elements', join(dir, 'sets.tle')] : [])],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  return { line, image: decodePng(readFileSync(join(dir, 'final.png'))) };
}

function sameImage(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `canvas ${actual.width}x${actual.height}, runner ${expected.width}x${expected.height}`;
  }
  let differing = 0;
  let first = -1;
  for (let i = 0; i < expected.rgb.length; i += 3) {
    if (actual.rgb.compare(expected.rgb, i, i + 3, i, i + 3) !== 0) {
      if (first < 0) first = i / 3;
      differing++;
    }
  }
  if (differing === 0) return '';
  return `${differing} pixels differ, the first at (${first % expected.width}, ` +
         `${Math.floor(first / expected.width)})`;
}

// The text over the screen (loading, a failure), or '' when none is in sight.
const noteShown = page => page.evaluate(() => {
  const note = document.getElementById('note');
  return note.hidden ? '' : (note.classList.contains('failed') ? 'failed: ' : '') + note.textContent;
});

// The credits' row about the keyboard's lock keys, which the page leaves empty (a browser
// cannot set them): the text screen's row 21, 16 pixels high, blanked in the runner's picture.
function withoutLockKeysRow(image) {
  const kRowPixels = 16;
  const kRow = 20;
  const rgb = Buffer.from(image.rgb);
  const stride = image.width * 3;
  const row = rgb.subarray(kRow * kRowPixels * stride, (kRow + 1) * kRowPixels * stride);
  if (row.every(v => v === 0)) throw new Error('the runner shows no lock keys row to leave out');
  row.fill(0);
  return { ...image, rgb };
}

async function runScripted(browser, url, keys, at = now, more = '') {
  const page = await browser.newPage();
  try {
    const query = `?now=${encodeURIComponent(at)}&keys=${encodeURIComponent(keys)}${more}`;
    await page.goto(url + query);
    await page.waitForFunction(() => /^(ended=|error:)/.test(document.title), { timeout: 120000 });
    return { line: await page.title(), image: await canvasImage(page), note: await noteShown(page),
             status: await page.evaluate(() => document.getElementById('status').textContent) };
  } finally {
    await page.close();
  }
}

// A script of hundreds of millions of cycles hands the browser its turn as it runs: the
// title tells how far it has come, the page answers an evaluation at once, and closing the
// tab ends it.
async function longScriptStaysResponsive(browser, url) {
  const page = await browser.newPage();
  try {
    const keys = dialogue('V') + '{cycles 300000000}{stop}';
    await page.goto(`${url}?now=${encodeURIComponent(now)}&keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => document.title.startsWith('running: cycles='), { timeout: 30000 });
    const first = await page.title();
    const asked = Date.now();
    const answer = await page.evaluate(() => 6 * 7);
    const answeredMs = Date.now() - asked;
    await page.waitForFunction(was => document.title !== was, { timeout: 10000 }, first);
    check(answer === 42 && answeredMs < 1000,
      `a long script keeps the tab responsive: answered in ${answeredMs} ms, ${await page.title()}`);
  } finally {
    const closed = page.close();
    const closedInTime = await Promise.race([closed.then(() => true),
      new Promise(done => setTimeout(() => done(false), 5000))]);
    check(closedInTime, 'a long script ends with its tab');
  }
}

// A made-up catalogue of `count` valid two-line sets with the ISS's own in the middle,
// from a seeded generator: names, numbers, epochs and orbits vary as a real catalogue's do,
// so that it packs about as well as one.
function catalogue(count, iss) {
  let seed = 41;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const digits = (value, width) => String(Math.floor(value)).padStart(width, '0');
  const angle = range => (random() * range).toFixed(4).padStart(8);
  const checked = line => line +
    [...line].reduce((sum, c) => sum + (c === '-' ? 1 : Number(c) || 0), 0) % 10;
  const sets = [];
  for (let i = 0; i < count; i++) {
    if (i === count >> 1) sets.push(iss.trimEnd());
    const number = digits(30000 + i, 5);
    const sign = () => (random() < 0.5 ? '-' : ' ');
    sets.push(`OBJECT ${i} DEB`.padEnd(24),
      checked(`1 ${number}U ${(digits(60 + random() * 40, 2) + digits(1 + random() * 300, 3) +
        'ABC'[i % 3]).padEnd(8)} 08${digits(1 + random() * 260, 3)}.${digits(random() * 1e8, 8)} ` +
        `${sign()}.${digits(random() * 1e8, 8)}  00000-0 ${sign()}${digits(random() * 1e5, 5)}-` +
        `${digits(1 + random() * 5, 1)} 0 ${String(i % 1000).padStart(4)}`),
      checked(`2 ${number} ${angle(180)} ${angle(360)} ${digits(random() * 5e5, 7)} ${angle(360)} ` +
        `${angle(360)} ${(11 + random() * 5).toFixed(8)}${digits(random() * 1e5, 5)}`));
  }
  return sets.join('\n') + '\n';
}

// An object's element set in the address types its answers as the runner's --elements
// does; the page's box starts the page from pasted or opened sets, a catalogue too, kept out
// of the address, and a bad one is named on the page.
async function elementSets(browser, url) {
  const iss = 'ISS (ZARYA)\n' +
    '1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n' +
    '2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n';
  const at = '2008-09-21T16:00:00';
  const line = 'ISS (ZARYA): elements 1.3 days old';
  const keys = 'V\n\n{cycles 30}{stop}';
  const expected = runHeadless(keys, at, iss);
  const actual = await runScripted(browser, url, keys, at,
    `&elements=${encodeURIComponent(iss)}&object=zarya`);
  const difference = sameImage(actual.image, expected.image);
  check(actual.line === expected.line && difference === '' && actual.status === line,
    `elements= types the object's answers as --elements does: ${actual.line}, ` +
    `${actual.status}${difference ? '; ' + difference : ''}`);
  // The set stays with the track: T draws its real track over F and N in Quick mode, and P
  // lists its real passes, as the runner does.
  for (const [what, more] of [['T over F and N in Quick mode', 'V\n\nFNTQ{cycles 300}{stop}'],
                              ['P lists the real passes', 'V\n\nQ{cycles 30}P51.5\n-0.13\n\n{stop}']]) {
    const runner = runHeadless(more, at, iss);
    const page = await runScripted(browser, url, more, at,
      `&elements=${encodeURIComponent(iss)}&object=zarya`);
    const differs = sameImage(page.image, runner.image);
    check(page.line === runner.line && differs === '',
      `elements=, ${what}: ${page.line}${differs ? '; ' + differs : ''}`);
  }

  const page = await browser.newPage();
  const status = () => page.evaluate(() => document.getElementById('status').textContent);
  const statusStarts = text => page.waitForFunction(text =>
    document.getElementById('status').textContent.startsWith(text), { timeout: 20000 }, text)
    .catch(() => {});
  // Puts the sets into the box as a paste does (or opens them from a file) and starts from
  // them: the address that results, and how many characters the box has.
  const openBox = async () => {
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    if (await page.$eval('#sets', box => box.hidden)) await page.click('#real');
  };
  const startFromBox = async (sets, object, how) => {
    await openBox();
    await page.$eval('#tle', box => { box.value = ''; });
    if (how === 'file') {
      const dir = mkdtempSync(join(tmpdir(), 'znq41-sets-'));
      writeFileSync(join(dir, 'catalogue.tle'), sets);
      await (await page.$('#tlefile')).uploadFile(join(dir, 'catalogue.tle'));
      await page.waitForFunction(length => document.getElementById('tle').value.length === length,
        { timeout: 20000 }, sets.length);
    } else {
      // The box as a paste leaves it (typing, or an editing command, takes minutes for 2 MB).
      await page.$eval('#tle', (box, text) => {
        box.focus();
        box.value = text;
        box.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste', bubbles: true }));
      }, sets);
    }
    await page.$eval('#object', box => { box.value = ''; });
    await page.type('#object', object);
    await Promise.all([page.waitForNavigation(), page.click('#use')]);
    return new URL(page.url());
  };
  try {
    await page.evaluateOnNewDocument(when => {
      const realNow = Date.now;
      const shift = Date.parse(when) - realNow();
      Date.now = () => realNow() + shift;
    }, at);
    await page.goto(url);
    let address = await startFromBox(iss, '25544', 'paste');
    await statusStarts(`${line} - `);
    const started = await status();
    // The object's track: the status line names T, which shows its real track.
    await type(page, 'V\n\n');
    await page.waitForFunction(() => / · F N P T$/.test(document.getElementById('status').textContent),
      { timeout: 20000 }).catch(() => {});
    check(started === `${line} - Setting up the mission` && address.searchParams.get('object') === '25544' &&
      !address.searchParams.has('elements') &&
      new RegExp(`^${line.replace(/[()]/g, '\\$&')} - Slow: next step in \\d+ s · F N P T$`).test(await status()),
      `the box starts the page from a pasted set, the address keeping only the object ` +
      `(${address.search}): ${started}, then ${await status()}`);

    // A catalogue pasted, and a larger one opened: more than an address takes (2 MB), and
    // the larger more than the session's storage holds as it is (about 5 million characters).
    for (const [count, object, how] of [[14000, '25544', 'paste'], [36000, 'zarya', 'file']]) {
      const sets = catalogue(count, iss);
      address = await startFromBox(sets, object, how);
      await statusStarts(`${line} - `);
      const kept = await page.$eval('#tle', box => box.value.length);
      check((await status()).startsWith(`${line} - Setting up the mission`) &&
        address.search === `?object=${object}` && kept === sets.length,
        `${count} sets ${how === 'file' ? 'opened' : 'pasted'} (${(sets.length / 1e6).toFixed(2)} MB) ` +
        `start the page from the object (${address.search}), the box holding them again: ` +
        `${await status()}`);
    }

    // Where the storage refuses them, the box says so and keeps them; the page stays.
    await page.evaluate(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await openBox();
    await page.$eval('#tle', (box, text) => { box.value = text; }, iss);
    const before = page.url();
    await page.click('#use');
    await page.waitForFunction(() => document.getElementById('setsnote').textContent !== '',
      { timeout: 5000 }).catch(() => {});
    const refused = await page.$eval('#setsnote', note => note.textContent);
    check(/cannot keep .*QuotaExceededError.*fewer/.test(refused) && page.url() === before &&
      await page.$eval('#tle', box => box.value) === iss,
      `sets the storage refuses stay in the box, with a word: ${refused}`);

    await page.goto(url + '?elements=' + encodeURIComponent(iss.slice(0, 80)));
    await page.waitForFunction(() => document.title.startsWith('error:'), { timeout: 10000 });
    check((await page.title()).startsWith('error: elements: line 2: '),
      `a bad set is named on the page: ${await page.title()}`);
  } finally {
    await page.close();
  }

  // Another tab keeps no sets: an address naming only an object asks for them.
  const other = await browser.newPage();
  try {
    await other.goto(url + '?object=25544');
    await other.waitForFunction(() => document.title.startsWith('error:'), { timeout: 10000 });
    const note = await noteShown(other);
    check(note.startsWith('failed: error: elements: this tab keeps no element sets. Paste them ') &&
      !(await other.$eval('#sets', box => box.hidden)),
      `an object without sets opens the box for them: ${note}`);
  } finally {
    await other.close();
  }
}

// The runner's one-line message for --elements ADDRESS (it exits 2), as the page words it
// after "error: ", without the runner's word about its output files. Run aside: the
// address is served by this process.
async function runnerElementsError(address) {
  const dir = mkdtempSync(join(tmpdir(), 'znq41-web-'));
  writeFileSync(join(dir, 'keys'), '\n');
  const ran = await new Promise(done => execFile(runner, ['--now', now, '--keys', join(dir, 'keys'),
    '--out', dir, '--elements', address], { env: { ...process.env, XDG_CACHE_HOME: dir } },
    (error, stdout, stderr) => done({ code: error?.code ?? 0, stderr })));
  const line = ran.stderr.trim().split('\n').at(-1);
  return ran.code === 2 ? line.replace(/^znq41-headless: --elements /, 'elements: ').replace(/; nothing was written$/, '') : `exit ${ran.code}`;
}

// An address instead of sets, in elements= and in the box: the page fetches it and starts
// the object as from the sets pasted; where it cannot, it says why as the runner does.
// `siteDir`: a copy of the site, to which the sets are added, served on 127.0.0.1.
async function elementAddresses(browser, siteDir) {
  const iss = 'ISS (ZARYA)\n' +
    '1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n' +
    '2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n';
  const at = '2008-09-21T16:00:00';
  const line = 'ISS (ZARYA): elements 1.3 days old';
  writeFileSync(join(siteDir, 'stations.tle'), catalogue(200, iss));
  const server = await serveFolder(siteDir);
  const site = `http://127.0.0.1:${server.address().port}/`;
  const sets = site + 'stations.tle';
  const missing = site + 'missing.tle';
  const page = await browser.newPage();
  try {
    const keys = 'V\n\n{cycles 30}{stop}';
    const expected = runHeadless(keys, at, iss);
    const actual = await runScripted(browser, site, keys, at,
      `&elements=${encodeURIComponent(sets)}&object=zarya`);
    const difference = sameImage(actual.image, expected.image);
    check(actual.line === expected.line && difference === '' && actual.status === line,
      `elements= with an address types the object's answers as --elements does: ` +
      `${actual.line}, ${actual.status}${difference ? '; ' + difference : ''}`);

    await page.evaluateOnNewDocument(when => {
      const realNow = Date.now;
      const shift = Date.parse(when) - realNow();
      Date.now = () => realNow() + shift;
    }, at);
    const status = () => page.evaluate(() => document.getElementById('status').textContent);
    await page.goto(site);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    const fromBox = async address => {
      if (await page.$eval('#sets', box => box.hidden)) await page.click('#real');
      await page.$eval('#tle', box => { box.value = ''; });
      await page.type('#tle', ` ${address}\n`);
      await page.$eval('#object', box => { box.value = ''; });
      await page.type('#object', '25544');
      await page.click('#use');
    };
    await Promise.all([page.waitForNavigation(), fromBox(sets)]);
    await page.waitForFunction(text => document.getElementById('status').textContent.startsWith(text),
      { timeout: 20000 }, `${line} - `).catch(() => {});
    const address = new URL(page.url());
    check(await status() === `${line} - Setting up the mission` && address.search === '?object=25544' &&
      await page.$eval('#tle', (box, set) => box.value.includes(set), iss),
      `the box with an address starts the page from the sets it sends, kept as pasted ones ` +
      `(${address.search}): ${await status()}`);

    // A 404 in the box: the box keeps the address, and the page says why, as the runner does.
    const refused = await runnerElementsError(missing);
    await fromBox(missing);
    await page.waitForFunction(() => document.title.startsWith('error:'), { timeout: 10000 }).catch(() => {});
    const boxNote = await noteShown(page);
    check(await page.title() === `error: ${refused}` &&
      refused.endsWith(': cannot be fetched: the server answered HTTP 404') &&
      boxNote.startsWith(`failed: error: ${refused}. Correct the address`) &&
      await page.$eval('#tle', box => box.value) === ` ${missing}\n`,
      `a 404 address in the box is named as the runner names it, the box keeping it: ${boxNote}`);

    // In elements=, a 404 and an answer that is no element sets (the address among blanks).
    for (const [what, address, given] of [['a 404 address', missing, missing],
                                          ['a page that is no sets', site, ` ${site}\n`]]) {
      const runnerLine = await runnerElementsError(address);
      await page.goto(`${site}?elements=${encodeURIComponent(given)}`);
      await page.waitForFunction(() => document.title.startsWith('error:'), { timeout: 10000 }).catch(() => {});
      const note = await noteShown(page);
      check(await page.title() === `error: ${runnerLine}` && runnerLine.startsWith(`elements: ${address}: `) &&
        note.startsWith(`failed: error: ${runnerLine}. `) &&
        await page.$eval('#tle', box => box.value) === given,
        `elements= with ${what} is named as the runner names it: ${await page.title()}`);
    }
  } finally {
    await page.close();
    server.close();
  }
}

// On a phone the box for the element sets fits the page's width, and the page then fits the
// screen: nothing to scroll either way.
async function phoneSetsBox(browser, url) {
  const [width, height] = [390, 844];
  const page = await browser.newPage();
  try {
    await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(url);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    await page.tap('#real');
    const shown = await page.evaluate(() => {
      const box = document.getElementById('sets').getBoundingClientRect();
      const root = document.documentElement;
      return { box: [box.left, box.top, box.right, box.bottom].map(Math.round),
               scroll: [root.scrollWidth, root.scrollHeight] };
    });
    const [left, top, right, bottom] = shown.box;
    check(shown.scroll[0] <= width && shown.scroll[1] <= height && left >= 0 && top >= 0 &&
      right <= width && bottom <= height,
      `a ${width}x${height} phone shows the element sets' box whole (${shown.box.join(', ')}), ` +
      `the page ${shown.scroll.join('x')}`);
  } finally {
    await page.close();
  }
}

// Typed as a user would, down the E path to the closing screen; then started again, by
// Enter the first time and by the button the second, the program runs afresh.
async function interactiveEndPath(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    const firstFrameMs = await page.evaluate(() => window.znqFirstFrameMs);
    console.log(`     first menu on the canvas ${firstFrameMs.toFixed(0)} ms after navigation`);
    const firstMenu = await canvasImage(page);
    // Full screen by the button, back by Alt+Enter, which the program does not see as Enter.
    await page.click('#full');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    check(await page.evaluate(() => document.fullscreenElement === document.documentElement),
      'interactive: the button shows the page full size, the screen with its key bar');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    check(true, 'interactive: Alt+Enter leaves full screen');
    const expected = withoutLockKeysRow(runHeadless(dialogue('V') + 'Q{cycles 1}E').image);
    for (const restart of ['Enter', 'the button']) {
      await type(page, dialogue('V'));
      await type(page, 'Q');
      await new Promise(done => setTimeout(done, 500));
      await type(page, 'E');
      // The closing screen waits up to 15 s for a key; one more key ends the program.
      await new Promise(done => setTimeout(done, 500));
      await type(page, 'x');
      await page.waitForFunction(() => !document.getElementById('closed').hidden, { timeout: 10000 });
      check(true, 'interactive: typed dialogue, Quick, E, a key: the page says it has ended');
      const difference = sameImage(await canvasImage(page), expected);
      check(difference === '', 'interactive: the closing screen as the runner shows it, without ' +
        `the lock keys row${difference ? ': ' + difference : ''}`);
      const reloaded = page.waitForNavigation();
      if (restart === 'Enter') await page.keyboard.press('Enter');
      else await page.click('#again');
      await reloaded;
      await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
      const again = sameImage(await canvasImage(page), firstMenu);
      const closed = await page.evaluate(() => !document.getElementById('closed').hidden);
      check(again === '' && !closed,
        `interactive: ${restart} starts the program again at its first menu${again ? ': ' + again : ''}`);
    }
  } finally {
    await page.close();
  }
}

// Where the page's parts lie: each in the viewport with nothing over another and nothing to
// scroll, and the screen as wide as the page or as high as the space left for it.
const layoutProblems = page => page.evaluate(() => {
  const problems = [];
  const parts = ['h1', '#view', '#keys', '#status', '#closed', '#hint']
    .map(selector => [selector, document.querySelector(selector)])
    .filter(([, element]) => element.getClientRects().length > 0)
    .map(([selector, element]) => [selector, element.getBoundingClientRect()]);
  for (const [i, [name, box]] of parts.entries()) {
    if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) {
      problems.push(`${name} outside the viewport`);
    }
    for (const [other, next] of parts.slice(i + 1)) {
      if (Math.min(box.right, next.right) - Math.max(box.left, next.left) > 0.5 &&
          Math.min(box.bottom, next.bottom) - Math.max(box.top, next.top) > 0.5) {
        problems.push(`${name} over ${other}`);
      }
    }
  }
  const root = document.documentElement;
  if (root.scrollHeight > innerHeight || root.scrollWidth > innerWidth) problems.push('it scrolls');
  const view = document.getElementById('view').getBoundingClientRect();
  const space = document.getElementById('screen').getBoundingClientRect();
  if (Math.abs(view.width - innerWidth) > 1 && Math.abs(view.height - space.height) > 1) {
    problems.push(`the screen is ${view.width}x${view.height} in ${space.width}x${space.height}`);
  }
  return problems.join(', ');
});

// A whole journey by touch alone, as on a phone or a tablet: a tap on the screen brings up
// the device's keyboard (its characters go to the focused input, as a soft keyboard sends
// them), Enter, Backspace, Esc, the arrows and the tracking letters are tapped on the key
// bar. The menu, the dialogue, tracking, its keys, Rerun to the help pages, back to the
// menu, a track again and E to the closing screen, which must be the runner's; the page
// turned round half-way, then started again by a tap. Each segment starts in its phase.
const touchJourney = [
  { phase: 'dialogue', keys: '1\n\n\n\n\nmx{esc}m\n0\n0x{bs}\n0\nV\n\n' },
  { phase: 'tracking', keys: 'Q{cycles 30}{up}{cycles 10}{left}{down}{right}C{cycles 10}S{cycles 1}Q' +
                             '{cycles 10}L{cycles 10}M{cycles 10}R' },
  { phase: 'help', keys: '\n\n\n\n\n\nC\n' },
  { phase: 'dialogue', keys: dialogue('V') },
  { phase: 'tracking', keys: 'Q{cycles 10}E', turn: true },
  { phase: 'closing', keys: 'x' },
];

async function touchOnly(browser, url, [width, height]) {
  const size = `${width}x${height}`;
  const page = await browser.newPage();
  try {
    await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(url);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    const firstMenu = await canvasImage(page);
    let problems = await layoutProblems(page);
    await page.tap('#view');
    const focused = await page.evaluate(() => document.activeElement.id);
    const statuses = [];
    const tapKey = async key => {
      await page.tap(`#keys [data-key="${key}"]`);
    };
    const trackKeyVisibility = () => page.evaluate(() =>
      getComputedStyle(document.querySelector('[data-key=Q]')).visibility);
    const barInDialogue = await trackKeyVisibility();
    let barInTracking = '';
    for (const segment of touchJourney) {
      await page.waitForFunction(phase => document.body.dataset.phase === phase, { timeout: 10000 },
        segment.phase);
      if (segment.turn) {
        await page.setViewport({ width: height, height: width, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        await new Promise(done => setTimeout(done, 200));
        const turned = await layoutProblems(page);
        if (turned) problems += `${problems ? '; ' : ''}turned ${height}x${width}: ${turned}`;
      }
      if (segment.phase === 'tracking') barInTracking = await trackKeyVisibility();
      for (const [, word, c] of segment.keys.matchAll(/\{(\w+)[^}]*\}|(.)/gsu)) {
        const named = { bs: 'Backspace', esc: 'Escape', up: 'ArrowUp', down: 'ArrowDown',
                        left: 'ArrowLeft', right: 'ArrowRight' }[word];
        if (word === 'cycles') {
          await new Promise(done => setTimeout(done, 200));
        } else if (named || c === '\n') {
          await tapKey(named ?? 'Enter');
        } else if (segment.phase === 'tracking') {
          await tapKey(c);
          if ('QS'.includes(c)) {
            await page.waitForFunction(mode => document.getElementById('status').textContent
              .startsWith(mode), { timeout: 65000 }, c === 'Q' ? 'Quick' : 'Slow');
            statuses.push(await page.evaluate(() => document.getElementById('status').textContent));
          }
        } else {
          await page.keyboard.sendCharacter(c);  // as the device's keyboard sends it
        }
      }
    }
    await page.waitForFunction(() => !document.getElementById('closed').hidden, { timeout: 20000 });
    const stillFocused = await page.evaluate(() => document.activeElement.id);
    const keys = touchJourney.slice(0, -1).map(segment => segment.keys).join('');
    const difference = sameImage(await canvasImage(page), withoutLockKeysRow(runHeadless(keys).image));
    const ended = await layoutProblems(page);
    if (ended) problems += `${problems ? '; ' : ''}at the end: ${ended}`;
    const reloaded = page.waitForNavigation();
    await page.tap('#again');
    await reloaded;
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    const again = sameImage(await canvasImage(page), firstMenu);
    check(problems === '', `touch ${size}: nothing overlaps, nothing scrolls, the screen fills ` +
      `the width or the height, turned round as well${problems ? ': ' + problems : ''}`);
    check(focused === 'type' && stillFocused === 'type' && barInDialogue === 'hidden' &&
      barInTracking === 'visible',
      `touch ${size}: a tap on the screen focuses the input (${focused}), the key bar keeps it ` +
      `(${stillFocused}), the tracking keys only while tracking (${barInDialogue}, ${barInTracking})`);
    const modes = /^Quick · F N P,Slow: next step in \d+ s · F N P,Quick · F N P,Quick · F N P$/;
    check(modes.test(statuses.join()) && difference === '',
      `touch ${size}: menu, dialogue, tracking (${statuses.join(', ')}), help pages, the end by ` +
      `touch alone, as the runner shows it${difference ? ': ' + difference : ''}`);
    check(again === '', `touch ${size}: a tap on Start again shows the first menu${again ? ': ' + again : ''}`);
  } finally {
    await page.close();
  }
}

// A year typed in: the catch-up shows frames as it runs, taking the browser's turns between
// its batches, and ends where the runner's does. After its first Slow-mode step the screen
// stays as it is for a minute, while the status line under it counts down to the next.
async function interactiveCatchUp(browser, url) {
  const keys = dialogue('V', '365\n0\n0');
  const page = await browser.newPage();
  try {
    // The page's clock starts where the runner's does and runs at real speed, as the
    // window's --now: the launch line shows the minute the mission time stands for.
    await page.evaluateOnNewDocument(at => {
      const realNow = Date.now;
      const shift = Date.parse(at) - realNow();
      Date.now = () => realNow() + shift;
    }, now);
    await page.goto(url);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    await page.evaluate(() => {
      const line = document.getElementById('status');
      window.znqStatuses = [{ text: line.textContent, ms: performance.now() }];
      new MutationObserver(() => window.znqStatuses.push({ text: line.textContent, ms: performance.now() }))
        .observe(line, { childList: true, characterData: true, subtree: true });
    });
    // Timed from before the last Enter: the catch-up may end before a look after it.
    await type(page, keys.slice(0, -1));
    const typedMs = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');
    await page.waitForFunction(
      since => performance.now() - window.znqLastFrameMs > 1000 && window.znqLastFrameMs > since,
      { timeout: 60000, polling: 100 }, typedMs);
    const difference = sameImage(await canvasImage(page), runHeadless(keys + '{wait 2}{stop}').image);
    check(difference === '', `interactive: a typed one-year catch-up ends as the runner's does${difference ? ': ' + difference : ''}`);
    await page.waitForFunction(() => new Set(window.znqStatuses.map(s => s.text)
      .filter(text => text.startsWith('Slow: '))).size >= 2, { timeout: 5000 }).catch(() => {});
    const statuses = await page.evaluate(() => window.znqStatuses);
    const texts = statuses.map(s => s.text);
    const catchUp = texts.filter(text => /^Catching up: [\d,]+ of 525,600 minutes$/.test(text));
    const slow = texts.filter(text => /^Slow: next step in \d+ s · F N P$/.test(text));
    const spanS = (statuses.at(-1).ms - statuses[1].ms) / 1000;
    check(texts[0] === 'Setting up the mission' && catchUp.length > 0 && new Set(slow).size >= 2 &&
      texts.indexOf(slow[0]) > texts.indexOf(catchUp.at(-1)) && statuses.length <= 4 * spanS + 4,
      `interactive: the status line tells the dialogue, the catch-up, then Slow mode counting ` +
      `down, a few times a second at most: ${texts.length} texts in ${spanS.toFixed(1)} s, ` +
      `${[texts[0], catchUp[0], catchUp.at(-1), ...slow.slice(0, 2)].join(' | ')}`);
  } finally {
    await page.close();
  }
}

// Loading shows its progress until the first frame; every way the page can fail to start
// says so over the screen with what to do. `site` is a copy of the site to spoil.
async function loadingAndFailures(browser, single, siteDir) {
  const withPage = async (url, before, work) => {
    const page = await browser.newPage();
    try {
      await before?.(page);
      await page.goto(url, { waitUntil: 'domcontentloaded' });
      return await work(page);
    } finally {
      await page.close();
    }
  };
  const failureShown = page =>
    page.waitForFunction(() => document.getElementById('note').classList.contains('failed'),
      { timeout: 20000 }).then(() => noteShown(page));
  const firstFrame = page => page.waitForFunction(() => window.znqFirstFrameMs !== undefined,
    { timeout: 30000 });
  const served = async (types, work) => {
    const server = await serveFolder(siteDir, 0, types);
    try {
      return await work(`http://127.0.0.1:${server.address().port}/`);
    } finally {
      server.close();
    }
  };

  // A slow network: the wasm's download counts up, and the note goes at the first frame.
  await served({}, url => withPage(url, page => page.emulateNetworkConditions(
    { download: 64 * 1024, upload: 64 * 1024, latency: 20 }), async page => {
    await page.waitForFunction(() => /^Loading… [1-9]\d? %$/.test(document.getElementById('note').textContent),
      { timeout: 20000, polling: 50 });
    const during = await noteShown(page);
    await firstFrame(page);
    const after = await noteShown(page);
    check(after === '', `loading over a slow network shows its progress ("${during}"), then the menu`);
  }));
  // The single file holds its wasm: "Loading…" until the first frame.
  await withPage(single, page => page.evaluateOnNewDocument(() =>
    document.addEventListener('DOMContentLoaded', () => {
      window.znqNoteAtStart = document.getElementById('note').textContent;
    })), async page => {
    await firstFrame(page);
    const atStart = await page.evaluate(() => window.znqNoteAtStart);
    check(atStart === 'Loading…' && await noteShown(page) === '',
      `the single file says "${atStart}" until its first frame`);
  });

  const cases = [
    { name: 'no WebAssembly', url: single, expect: /cannot run WebAssembly.*current Firefox/,
      before: page => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }) },
    { name: 'a program error', url: single, expect: /stopped on an error: .*canvas lost.*Reload the page/,
      // The second frame fails, after the program has started.
      before: page => page.evaluateOnNewDocument(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        let frames = 0;
        CanvasRenderingContext2D.prototype.putImageData = function(...args) {
          if (++frames === 2) throw new Error('canvas lost');
          return put.apply(this, args);
        };
      }),
      then: page => firstFrame(page).then(() => page.keyboard.press('1')) },
  ];
  for (const c of cases) {
    const note = await withPage(c.url, c.before, async page => {
      await c.then?.(page);
      return failureShown(page);
    });
    check(c.expect.test(note), `${c.name}: ${note}`);
  }

  // A server that sends the wasm as another type: the browser compiles it all the same.
  await served({ '.wasm': 'application/octet-stream' }, url => withPage(url, null, async page => {
    await firstFrame(page);
    check(await noteShown(page) === '', 'a wasm served as application/octet-stream still starts');
  }));
  const wasm = readFileSync(join(siteDir, 'index.wasm'));
  const spoilt = [
    ['the wasm missing', () => rmSync(join(siteDir, 'index.wasm'))],
    // As a server answers a missing file with its index page.
    ['an HTML page for the wasm', () => copyFileSync(join(siteDir, 'index.html'), join(siteDir, 'index.wasm'))],
    ['the script missing', () => { writeFileSync(join(siteDir, 'index.wasm'), wasm); rmSync(join(siteDir, 'index.js')); }],
  ];
  for (const [name, spoil] of spoilt) {
    spoil();
    const note = await served({}, url => withPage(url, null, failureShown));
    check(/could not be loaded.*beside index\.html.*znq41\.html/.test(note), `${name}: ${note}`);
  }
}

// The site's icon and manifest load (no 404 on any load); the single file's icon is inline.
async function iconsAndManifest(browser, single, site) {
  const page = await browser.newPage();
  try {
    const failed = [];
    page.on('response', response => { if (response.status() >= 400) failed.push(response.url()); });
    page.on('requestfailed', request => failed.push(request.url()));
    await page.goto(site);
    await page.waitForFunction(() => window.znqFirstFrameMs !== undefined);
    const found = await page.evaluate(async () => {
      const image = async href => {
        const icon = new Image();
        icon.src = href;
        await icon.decode();
        return `${icon.naturalWidth}x${icon.naturalHeight}`;
      };
      const manifestHref = document.querySelector('link[rel=manifest]').href;
      const manifest = await (await fetch(manifestHref)).json();
      const icons = [];
      for (const link of document.querySelectorAll('link[rel=icon]')) icons.push(await image(link.href));
      for (const icon of manifest.icons) icons.push(await image(new URL(icon.src, manifestHref).href));
      return { icons, display: manifest.display, background: manifest.background_color, name: manifest.name };
    });
    check(failed.length === 0 && found.icons.length === 5 && found.icons.every(size => size !== '0x0') &&
          found.display === 'standalone' && found.background === '#000000' && /ZNQ41/.test(found.name),
      `the site's icons (${found.icons.join(', ')}) and manifest load, nothing fails${failed.length ? ': ' + failed.join(', ') : ''}`);
    await page.goto(single);
    const inline = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      const icon = new Image();
      icon.src = link.href;
      await icon.decode();
      return `${link.href.slice(0, 22)} ${icon.naturalWidth}x${icon.naturalHeight}`;
    });
    check(inline === 'data:image/png;base64, 32x32', `the single file's icon is inline: ${inline}`);
  } finally {
    await page.close();
  }
}

// The frame is enlarged by whole factors with nearest neighbour to the box's device pixels,
// and only what is left is filtered linearly by the browser, as the window scales it.
async function sharpScaling(browser, single) {
  const cases = [
    // box in CSS pixels, device pixel ratio, the frame's size -> the enlarged canvas, filter
    { box: [640, 480], ratio: 1, keys: '', expect: '640x400 auto' },
    { box: [1280, 800], ratio: 1, keys: '', expect: '1280x800 pixelated' },
    { box: [1000, 750], ratio: 2, keys: '', expect: '1920x1200 auto' },
    { box: [1280, 960], ratio: 1, keys: dialogue('V') + 'Q{cycles 20}{stop}', expect: '1280x960 pixelated' },
    { box: [683, 512], ratio: 1.5, keys: dialogue('E') + 'Q{cycles 20}{stop}', expect: '640x700 auto' },
    { box: [300, 225], ratio: 1, keys: '', expect: '640x400 auto' },
  ];
  for (const c of cases) {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width: 1600, height: 1200, deviceScaleFactor: c.ratio });
      const query = c.keys ? `?now=${encodeURIComponent(now)}&keys=${encodeURIComponent(c.keys)}` : '';
      await page.goto(single + query);
      await page.addStyleTag({ content:
        `#view { width: ${c.box[0]}px !important; height: ${c.box[1]}px !important; }` });
      await page.waitForFunction(() => window.znqFirstFrameMs !== undefined, { timeout: 30000 });
      await page.waitForFunction(() => !/^running/.test(document.title), { timeout: 30000 });
      await new Promise(done => setTimeout(done, 200));  // the resize is seen and painted
      const shown = await page.evaluate(() => {
        // The enlargement fills the canvas's corner, which the box shows whole.
        const frame = document.querySelector('canvas');
        const view = document.getElementById('enlarged');
        const width = Number(frame.dataset.width);
        const height = Number(frame.dataset.height);
        const [bigWidth, bigHeight] = [Number(view.dataset.width), Number(view.dataset.height)];
        const small = frame.getContext('2d').getImageData(0, 0, width, height).data;
        const big = view.getContext('2d').getImageData(0, 0, bigWidth, bigHeight).data;
        const fx = bigWidth / width;
        const fy = bigHeight / height;
        let differing = 0;
        for (let y = 0; y < bigHeight; y++) {
          for (let x = 0; x < bigWidth; x++) {
            const at = (y * bigWidth + x) * 4;
            const from = (Math.floor(y / fy) * width + Math.floor(x / fx)) * 4;
            for (let i = 0; i < 3; i++) if (big[at + i] !== small[from + i]) { differing++; break; }
          }
        }
        const box = document.getElementById('view').getBoundingClientRect();
        const canvas = view.getBoundingClientRect();
        const cornerOff = Math.max(Math.abs(canvas.width * bigWidth / view.width - box.width),
                                   Math.abs(canvas.height * bigHeight / view.height - box.height),
                                   Math.abs(canvas.left - box.left), Math.abs(canvas.top - box.top));
        return { size: `${bigWidth}x${bigHeight} ${view.style.imageRendering}`, differing, cornerOff };
      });
      check(shown.size === c.expect && shown.differing === 0 && shown.cornerOff < 0.5,
        `a ${c.box.join('x')} box at ${c.ratio} device pixels a pixel: ${shown.size}` +
        (shown.differing ? `, ${shown.differing} pixels not a whole-factor enlargement` : '') +
        (shown.cornerOff >= 0.5 ? `, the box shows the corner ${shown.cornerOff} px off` : ''));
    } finally {
      await page.close();
    }
  }
}

const browser = await launchChromium(nodeDir);
const server = await serveFolder(join(webOut, 'site'));
try {
  const single = pathToFileURL(join(webOut, 'znq41.html')).href;
  const site = `http://127.0.0.1:${server.address().port}/`;
  for (const [index, c] of cases.entries()) {
    const expected = runHeadless(c.keys);
    // Every case from the single file; the first two from the served site as well.
    for (const [where, url] of index < 2 ? [['file', single], ['site', site]] : [['file', single]]) {
      const actual = await runScripted(browser, url, c.keys);
      const difference = sameImage(actual.image, expected.image);
      check(actual.line === expected.line && difference === '',
        `${c.name} (${where}): ${actual.line}` +
        (actual.line === expected.line ? '' : `, runner: ${expected.line}`) +
        (difference ? `; ${difference}` : ''));
    }
  }
  const bad = await runScripted(browser, single, '{nonsense}');
  check(bad.line.startsWith('error: keys:'), `a bad script is named in the title: ${bad.line}`);
  check(bad.note === `failed: ${bad.line}. Correct the key script in the address (keys=, as the ` +
        'headless runner reads it), or remove keys= and now= to type into the program.',
        `and over the screen with what to do: ${bad.note}`);
  // The runner refuses these with exit 2 as well: a NUL byte is not cut off silently, and a
  // run the calendar ended is no success.
  const nul = await runScripted(browser, single, 'ab\0cd');
  check(nul.line.startsWith('error: keys: key script line 1, column 3: a control character'),
    `a NUL byte in the script is refused: ${nul.line}`);
  const late = await runScripted(browser, single, '{wait 7200}x', '2078-12-31T23:00:00');
  check(late.line.startsWith('error: the virtual clock would pass the end of 31 December 2078'),
    `the calendar's end is refused: ${late.line}`);
  await elementSets(browser, single);
  const withSets = mkdtempSync(join(tmpdir(), 'znq41-site-'));
  cpSync(join(webOut, 'site'), withSets, { recursive: true });
  await elementAddresses(browser, withSets);
  await phoneSetsBox(browser, single);
  await longScriptStaysResponsive(browser, single);
  await interactiveEndPath(browser, site);
  for (const size of [[390, 844], [844, 390], [1024, 768]]) await touchOnly(browser, single, size);
  await interactiveCatchUp(browser, single);
  const spoilt = mkdtempSync(join(tmpdir(), 'znq41-site-'));
  cpSync(join(webOut, 'site'), spoilt, { recursive: true });
  await loadingAndFailures(browser, single, spoilt);
  await iconsAndManifest(browser, single, site);
  await sharpScaling(browser, single);
} finally {
  await browser.close();
  server.close();
}
if (failures > 0) {
  console.log(`${failures} browser check(s) failed`);
  process.exit(1);
}
