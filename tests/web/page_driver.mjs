// Driving the page in the system's Chromium, shared by the browser tests and the page's
// benchmark: puppeteer-core from its own folder, the browser, the canvas read back.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// Starts Chromium through the puppeteer-core installed in nodeDir (no browser download).
export async function launchChromium(nodeDir) {
  const { default: puppeteer } = await import(
    pathToFileURL(createRequire(join(nodeDir, 'package.json')).resolve('puppeteer-core')).href);
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],  // its sandbox refuses root
  });
}

// The frame at its native size, as RGB rows: the hidden canvas's corner, as large as the
// screen it shows.
export async function canvasImage(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const width = Number(canvas.dataset.width);
    const height = Number(canvas.dataset.height);
    const rgba = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return { width, height, base64: btoa(text) };
  });
  return { width, height, rgb: Buffer.from(base64, 'base64') };
}

// Presses the keys of a key script's plain text, a line end being Enter.
export async function type(page, text) {
  for (const c of text) await page.keyboard.press(c === '\n' ? 'Enter' : c);
}
