// Stand-in basemap tiles for tests in Chromium: a PNG per tile whose colour
// tells its level and position, a darker frame showing its edges. A page
// marked by routeTiles gets these from the test server instead of a served
// tile folder:
//
//   await app.withPage({ beforeLoad: routeTiles }, async (page) => {
//     …
//     assert.ok(tilesAsked(page).length > 0);
//   });
//
// The mark is a cookie the test server reads (standInResponse), not a request
// route: a route makes the browser hand every request of the page to the test
// and keep nothing in its cache, so each load would fetch and compile the
// page's scripts anew.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { rgbPng, rgbScanlines } from './pngFiles.mjs';

const MANIFEST = readFileSync(join(import.meta.dirname, '../../web/public/maps/manifest.json'));

/** A size × size RGB PNG: `fill` inside a one-pixel frame of `edge`. */
export function solidPng(size, fill, edge = fill) {
  const row = 1 + size * 3;
  const scanlines = rgbScanlines(size, size);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const [r, g, b] = x === 0 || y === 0 || x === size - 1 || y === size - 1 ? edge : fill;
      scanlines.set([r, g, b], y * row + 1 + x * 3);
    }
  }
  return rgbPng(size, size, scanlines);
}

// The pictures made so far: a tile's depends only on its level, its square's
// colour and its size, and a page asks for dozens of tiles at each opening.
const tilePictures = new Map();

/** The picture of tile z/x/y: a checkerboard of greens and blues, lighter at deeper levels. */
export function tilePng(z, x, y, size = 256) {
  const even = (x + y) % 2 === 0;
  const key = `${z}/${even}/${size}`;
  let picture = tilePictures.get(key);
  if (!picture) {
    const light = 60 + z * 20;
    picture = solidPng(size, even ? [light, 150, 110] : [light, 120, 170], [30, 40, 50]);
    tilePictures.set(key, picture);
  }
  return picture;
}

/** "/maps/<basemap>/<style>/<z>/<x>/<y>.<ext>" → its parts, or null. */
export function parseTilePath(pathname) {
  const match = /^\/maps\/(\w+)\/(\w+)\/(\d+)\/(\d+)\/(\d+)\.\w+$/.exec(pathname);
  if (!match) return null;
  const [, basemap, style, z, x, y] = match;
  return { basemap, style, z: Number(z), x: Number(x), y: Number(y) };
}

// The cookie that asks the test server for stand-in tiles.
export const STAND_IN_TILES_COOKIE = 'morvenna-stand-in-tiles';

/**
 * The test server's answer to `pathname` for a page marked by routeTiles: the
 * basemap manifest of web/public/maps, a stand-in picture for each tile, 404
 * for anything else under /maps/; null for paths outside /maps/.
 */
export function standInResponse(pathname) {
  if (!pathname.startsWith('/maps/')) return null;
  if (pathname === '/maps/manifest.json') return { status: 200, type: 'application/json', body: MANIFEST };
  const tile = parseTilePath(pathname);
  if (!tile) return { status: 404, type: 'text/plain', body: Buffer.alloc(0) };
  return { status: 200, type: 'image/png', body: tilePng(tile.z, tile.x, tile.y) };
}

/** Whether the request's Cookie header asks for stand-in tiles. */
export const asksStandIns = (cookieHeader = '') =>
  cookieHeader.split(';').some((part) => part.trim() === `${STAND_IN_TILES_COOKIE}=1`);

// The tile paths each marked page asked for since it was marked.
const asked = new WeakMap();

/**
 * Marks `page` (its context, on the loopback address) for stand-in tiles
 * from the test server, which answers its requests under /maps/: the basemap
 * manifest of web/public/maps, a stand-in picture for each tile, 404 for
 * anything else. Made before the page loads, so that the page reads the
 * manifest from there. A reset of the context (its cookies cleared) ends it.
 */
export async function routeTiles(page) {
  const paths = [];
  asked.set(page, paths);
  await page.context().addCookies([{ name: STAND_IN_TILES_COOKIE, value: '1', domain: '127.0.0.1', path: '/' }]);
  page.on('request', (request) => {
    const { pathname } = new URL(request.url());
    if (parseTilePath(pathname)) paths.push(pathname);
  });
}

/** The tile paths `page` has asked for since routeTiles(page), in order; the list grows as it asks. */
export const tilesAsked = (page) => asked.get(page) ?? [];
