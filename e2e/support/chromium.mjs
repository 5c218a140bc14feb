// The built page (dist/) in Debian's headless Chromium, driven by playwright-core.
//
//   import { openPage } from '../support/chromium.mjs';
//   const app = await openPage();           // serves dist/ and opens it
//   await app.page.waitForSelector('#root > *');
//   await app.page.screenshot({ path: 'x.png' });
//   await app.close();                      // browser, profile and server
//
// startStaticServer(dir) and launchChromium() are there for other set-ups:
// each launch uses a fresh profile folder, removed by close().
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';
import { outsideProgram, PROGRAM_PACKAGES } from './programs.mjs';
import { asksStandIns, standInResponse } from './tilePictures.mjs';

export const REPO = resolve(import.meta.dirname, '..', '..');
export const DIST = join(REPO, 'dist');

// Debian's headless build of Chromium: the same engine without the browser's
// own windows and toolbars, which `chromium --headless` still makes and draws
// for every page (a launch and the first page there take three times the CPU).
// MORVENNA_CHROMIUM=/usr/bin/chromium runs them in the whole browser.
export const CHROMIUM_PATH = process.env.MORVENNA_CHROMIUM ?? '/usr/bin/chromium-headless-shell';
/** CHROMIUM_PATH, once it is known to be there (outsideProgram). */
export function chromiumPath() {
  return Object.hasOwn(PROGRAM_PACKAGES, CHROMIUM_PATH) ? outsideProgram(CHROMIUM_PATH) : CHROMIUM_PATH;
}
export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain',
};

// What a build names by the hash of its content: assets/<name>-<8 characters>.<ext>.
const HASHED_ASSET = /^\/assets\/[^/]+-[\w-]{8}\.\w+$/;

// A blank page of the served origin, where a page passed on from case to case
// waits while its storage is cleared (harness.mjs). Served here rather than
// through a request route, which would turn the browser's cache off.
export const BLANK_PATH = '/__blank';
const BLANK_PAGE = '<!doctype html><title>-</title>';

/**
 * Serves `dir` on a free loopback port; unknown paths get index.html, or the
 * page `index` (a file in `dir`) when given: several pages built together
 * share one folder of scripts, each page served at the root by a server of its own.
 * BLANK_PATH is a blank page.
 * A page marked for stand-in tiles (tilePictures.mjs) gets those under /maps/.
 */
export async function startStaticServer(dir = DIST, { index } = {}) {
  const root = resolve(dir);
  const indexFile = resolve(root, index ?? 'index.html');
  if (!indexFile.startsWith(root + sep)) throw new Error(`${index} is not in ${dir}`);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      if (path === BLANK_PATH) {
        response.writeHead(200, { 'content-type': 'text/html', 'cache-control': 'no-store' });
        response.end(BLANK_PAGE);
        return;
      }
      const standIn = asksStandIns(request.headers.cookie) ? standInResponse(path) : null;
      if (standIn) {
        response.writeHead(standIn.status, { 'content-type': standIn.type, 'cache-control': 'no-store' });
        response.end(standIn.body);
        return;
      }
      let file = normalize(join(root, path));
      if (!file.startsWith(root + sep) && file !== root) throw new Error('outside');
      let info = await stat(file).catch(() => null);
      const found = info?.isFile() ?? false;
      if (!found) {
        file = indexFile;
        info = await stat(file);
      }
      // Revalidated at every use, so a changed file is served anew; an
      // unchanged one is kept by the browser with the code it compiled. A
      // build's scripts, styles and fonts under assets/ carry a hash of their
      // content in their names: the browser keeps those without asking again.
      const tag = `"${info.size}-${info.mtimeMs}"`;
      const hashed = found && HASHED_ASSET.test(path);
      const headers = {
        'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
        'cache-control': hashed ? 'max-age=31536000, immutable' : 'no-cache',
        etag: tag,
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

/** Chromium with a fresh profile: { context, close }. */
export async function launchChromium(options = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'morvenna-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    args: CHROMIUM_ARGS,
    headless: true,
    viewport: { width: 1280, height: 800 },
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** Serves dist/ and opens it in a fresh Chromium: { page, context, url, close }. */
export async function openPage(options = {}) {
  const server = await startStaticServer(options.dir ?? DIST);
  const browser = await launchChromium(options.launch);
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(server.url);
  return {
    page,
    context: browser.context,
    url: server.url,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}
