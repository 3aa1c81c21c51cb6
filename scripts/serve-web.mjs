#!/usr/bin/env node
// Serves a folder (the page's site) on localhost, for a quick look and for the browser
// tests: node scripts/serve-web.mjs [FOLDER] [PORT].
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
};

// Resolves to the listening server; port 0 takes any free one. `types` overrides the
// content type by file extension (the tests play a badly set up server with it).
export function serveFolder(folder, port = 0, types = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': { ...kTypes, ...types }[extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,  // as web servers send it: the page shows its progress
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build/web/site';
  const server = await serveFolder(folder, Number(process.argv[3] ?? 8041));
  console.log(`Serving ${folder} on http://localhost:${server.address().port}/ (Ctrl+C ends)`);
}
