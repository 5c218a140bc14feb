// A map whose stored view is damaged (a zoom that is not a number or far past
// either bound, a centre that is not a number), met in Chromium as a user
// meets it: the records are written into the local database and the page is
// loaded. The map editor opens the map with its shapes and pins drawn at a
// view inside its own bounds, a map window onto it on a board draws it too,
// and nothing is written back, not even with another change of the map,
// until the user turns the wheel; then the view the user sees is stored.
// Drawn means painted: the line's colour is read from screenshots where Konva
// places the line. A place card whose stored map zoom is not a number shows
// its place on the basemap.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { readTable, writeRecords } from '../support/localDatabase.mjs';
import { withTiledMapsPage } from '../support/mapsHarnessPage.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-damaged-map-view-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

const STORES = ['placesStore', 'mapsStore', 'btsStore', 'workspaceStore'];
const NOW = Date.UTC(2026, 0, 10, 12);
/** The world of the main basemap and its picture, in map pixels. */
const WORLD = { minX: -5950, maxX: 6450, minY: -4200, maxY: 8200 };
const SIZE_PX = 8192;
/** One wheel notch. */
const ZOOM_STEP = Math.log2(1.25);

/** The colour of the map's line, as the screen shows it. */
const LINE_RGB = [0xc0, 0x39, 0x2b];
/** Where the line begins; it runs up and to the left from there, clear of the pins, plates and text. */
const LINE_START = { x: 100, y: 1200 };
/** The pin colour of the category "dom". */
const PIN_RGB = [0x2e, 0x86, 0xde];

const place = (id, name, point) => ({
  id,
  name,
  category: 'dom',
  description: '',
  notes: '',
  photoImageId: null,
  location: { basemap: 'main', point },
  createdAt: NOW,
  updatedAt: NOW,
});

/** The case, its board with a window onto the map, the map with two shapes and two pins; the start's conversions done. */
function records(view) {
  return {
    cases: [{ id: 'c1', name: 'Sprawa', description: '', createdAt: NOW, updatedAt: NOW }],
    boards: [
      {
        id: 'b1',
        caseId: 'c1',
        parentBoardId: null,
        name: 'Tablica',
        elements: [{ id: 'w1', kind: 'mapWindow', mapId: 'm1', view, x: 100, y: 100, width: 480, height: 360, rotation: 0, z: 1 }],
        viewport: { x: 0, y: 0, scale: 1 },
        createdAt: NOW,
        updatedAt: NOW,
      },
    ],
    settings: [
      { key: 'markers-migrated-v1', value: true },
      { key: 'stays-to-events-v1', value: true },
    ],
    places: [place('pa', 'Warsztat', { x: 200, y: 1100 }), place('pb', 'Molo', { x: 300, y: 1100 })],
    maps: [
      {
        id: 'm1',
        caseId: 'c1',
        name: 'Mapa',
        basemap: 'main',
        style: '',
        bts: { visible: 'none' },
        showPlaces: true,
        placeIds: ['pa', 'pb'],
        shapes: [
          { id: 'line1', kind: 'line', color: '#c0392b', width: 6, arrow: false, points: [LINE_START, { x: -1500, y: 2800 }] },
          { id: 'text1', kind: 'text', color: '#1c2738', text: 'Magazyn', size: 18, point: { x: 180, y: 1080 } },
        ],
        view,
        createdAt: NOW,
        updatedAt: NOW,
      },
    ],
  };
}

/**
 * The damaged views: the view the editor shows for each, the wheel notch
 * that moves its zoom away from the bound it stands at (negative zooms in),
 * and whether the map window (which shows the same view) has the line in sight.
 */
const ROWS = [
  { label: 'zoom NaN', view: { center: { x: 200, y: 1100 }, zoom: Number.NaN }, shown: { center: { x: 200, y: 1100 }, zoom: 0 }, wheel: -100, windowLine: true },
  { label: 'zoom 1e9', view: { center: { x: 200, y: 1100 }, zoom: 1e9 }, shown: { center: { x: 200, y: 1100 }, zoom: 5 }, wheel: 100, windowLine: false },
  { label: 'zoom -1e9', view: { center: { x: 200, y: 1100 }, zoom: -1e9 }, shown: { center: { x: 200, y: 1100 }, zoom: -1 }, wheel: -100, windowLine: false },
  { label: 'a centre that is not a number', view: { center: { x: Number.NaN, y: 1100 }, zoom: 1 }, shown: { center: { x: 250, y: 2000 }, zoom: 1 }, wheel: -100, windowLine: true },
];

const mapPx = (p) => ({
  x: ((p.x - WORLD.minX) / (WORLD.maxX - WORLD.minX)) * SIZE_PX,
  y: ((WORLD.maxY - p.y) / (WORLD.maxY - WORLD.minY)) * SIZE_PX,
});

/** Where a world point stands on a stage of `size` showing `view`. */
function screenOf(view, size, p) {
  const scale = (2 ** view.zoom * 1024) / SIZE_PX;
  const q = mapPx(p);
  const c = mapPx(view.center);
  return { x: (q.x - c.x) * scale + size.width / 2, y: (q.y - c.y) * scale + size.height / 2 };
}

/** The map editor's stage: its size, and the nodes of these names by id with their stage positions. */
function editorNodes(page, names) {
  return page.evaluate((names) => {
    const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="map-canvas"]'));
    if (!stage) return null;
    const found = {};
    for (const name of names) {
      for (const node of stage.find(`.${name}`)) found[node.id()] = node.getAbsolutePosition();
    }
    return { size: { width: stage.width(), height: stage.height() }, found };
  }, names);
}

/** Waits until the editor draws both shapes and both pins; gives the pins' positions and the stage's size. */
async function editorDrawn(page) {
  let drawn = null;
  await until(async () => {
    drawn = await editorNodes(page, ['map-shape', 'place-marker']);
    return drawn !== null && ['line1', 'text1', 'pa', 'pb'].every((id) => id in drawn.found);
  }, 'the shapes and pins in the map editor');
  return drawn;
}

/**
 * Where Konva places the line in the editor (`scope` 'editor') or in the
 * board's map window ('window'): its ends and its content area, in the
 * stage's coordinates, and page points along it where it alone is drawn:
 * inside the area, clear of the pins and the text, the stage's canvas topmost.
 */
function lineSamples(page, scope) {
  return page.evaluate((scope) => {
    const stage =
      scope === 'editor'
        ? window.Konva.stages.find((s) => s.container().closest('[data-testid="map-canvas"]'))
        : window.Konva.stages.find((s) => s.findOne('.map-window-area'));
    const root = scope === 'editor' ? stage : stage?.find((node) => node.id() === 'w1')[0];
    const line = root?.findOne('#line1')?.findOne('Line');
    if (!line) return null;
    const box = stage.container().getBoundingClientRect();
    const transform = line.getAbsoluteTransform();
    const [ax, ay, bx, by] = line.points();
    const start = transform.point({ x: ax, y: ay });
    const end = transform.point({ x: bx, y: by });
    const area = scope === 'editor' ? { x: 0, y: 0, width: stage.width(), height: stage.height() } : root.findOne('.map-window-area').getClientRect();
    const clip = { left: area.x + 4, top: area.y + 4, right: area.x + area.width - 4, bottom: area.y + area.height - 4 };
    // The part of the segment inside the area (Liang-Barsky).
    const dx = end.x - start.x;
    const dy = end.y - start.y;
    let from = 0;
    let to = 1;
    for (const [p, q] of [[-dx, start.x - clip.left], [dx, clip.right - start.x], [-dy, start.y - clip.top], [dy, clip.bottom - start.y]]) {
      if (p === 0) {
        if (q < 0) to = -1;
      } else if (p < 0) from = Math.max(from, q / p);
      else to = Math.min(to, q / p);
    }
    const pins = root.find('.place-marker').map((node) => node.getAbsolutePosition());
    const text = root.findOne('#text1')?.getClientRect();
    const samples = [];
    for (let i = 0; from < to && i <= 40; i++) {
      const u = from + ((to - from) * i) / 40;
      const at = { x: start.x + dx * u, y: start.y + dy * u };
      if (pins.some((pin) => Math.hypot(pin.x - at.x, pin.y - at.y) < 48)) continue;
      if (text && at.x > text.x - 6 && at.x < text.x + text.width + 6 && at.y > text.y - 6 && at.y < text.y + text.height + 6) continue;
      const point = { x: Math.round(box.left + at.x), y: Math.round(box.top + at.y) };
      const top = document.elementFromPoint(point.x, point.y);
      if (top instanceof HTMLCanvasElement && stage.container().contains(top)) samples.push(point);
    }
    return { start, area, samples };
  }, scope);
}

/** The colours of the screen at these page points, read from a screenshot. */
async function screenColours(page, points) {
  const shot = await page.screenshot();
  return page.evaluate(async ({ png, points }) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return points.map((p) => Array.from(context.getImageData(p.x, p.y, 1, 1).data.slice(0, 3)));
  }, { png: shot.toString('base64'), points });
}

const isColour = (rgb, wanted, tolerance = 24) => rgb.every((value, i) => Math.abs(value - wanted[i]) <= tolerance);

/**
 * Waits until Konva places the line's start where the view puts it (`expected`
 * answers that point in the stage's coordinates for the area found) and the
 * screen shows the line's colour along the line there.
 */
async function linePainted(page, scope, expected, what) {
  let last = null;
  await until(async () => {
    const found = await lineSamples(page, scope);
    last = found;
    if (found === null || found.samples.length < 8) return false;
    const at = expected(found.area);
    last = { ...found, expected: at };
    if (Math.abs(found.start.x - at.x) >= 0.5 || Math.abs(found.start.y - at.y) >= 0.5) return false;
    const colours = await screenColours(page, found.samples);
    last = { ...last, colours };
    return colours.every((rgb) => isColour(rgb, LINE_RGB));
  }, what).catch((error) => {
    throw new Error(`${error.message}; last seen: ${JSON.stringify(last)}`);
  });
}

/** Counts the nodes of that name inside the board's map window. */
function countInWindow(page, name) {
  return page.evaluate((name) => {
    const stage = window.Konva.stages.find((s) => s.findOne('.map-window-area'));
    const group = stage?.find((node) => node.id() === 'w1')[0];
    return group ? group.find(`.${name}`).length : -1;
  }, name);
}

/** The map and the board as the database holds them, every save made first. */
async function stored(page) {
  await page.evaluate(async () => {
    const h = window.__mapsHarness;
    await h.mapsStore.getState().flush();
    await h.workspaceStore.getState().flushSaves();
  });
  const [map] = await readTable(page, 'maps');
  const [board] = await readTable(page, 'boards');
  return { map, board };
}

const openMap = (page) => page.evaluate(() => window.__mapsHarness.activeDocumentStore.getState().openMap('m1'));

describe('a map whose stored view is damaged', () => {
  for (const row of ROWS) {
    it(`${row.label}: the editor shows it sound with its shapes and pins, a window draws it, nothing is written until the wheel turns`, async () => {
      await withTiledMapsPage(app, { viewport: { width: 1400, height: 900 } }, STORES, async (page) => {
        const written = records(row.view);
        await writeRecords(page, written);
        await page.reload();
        await page.waitForFunction((stores) => stores.every((store) => window.__mapsHarness[store].getState().ready), STORES);

        await openMap(page);
        const { size, found } = await editorDrawn(page);
        // The pins stand where the shown view puts them: its centre and its zoom, inside the editor's bounds.
        for (const [id, point] of [['pa', { x: 200, y: 1100 }], ['pb', { x: 300, y: 1100 }]]) {
          const expected = screenOf(row.shown, size, point);
          assert.ok(
            Math.abs(found[id].x - expected.x) < 0.5 && Math.abs(found[id].y - expected.y) < 0.5,
            `${id} at ${JSON.stringify(found[id])}, expected ${JSON.stringify(expected)}`,
          );
        }
        // The line is painted where the shown view puts it.
        await linePainted(page, 'editor', () => screenOf(row.shown, size, LINE_START), 'the line painted in the map editor');

        // A window onto the map on the board draws its shapes; with the line in sight, it is painted where the view puts it.
        await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().openBoard('b1'));
        await until(async () => (await countInWindow(page, 'map-shape')) === 2, 'the shapes in the map window');
        if (row.windowLine) {
          const inArea = (area) => {
            const p = screenOf(row.shown, area, LINE_START);
            return { x: area.x + p.x, y: area.y + p.y };
          };
          await linePainted(page, 'window', inArea, 'the line painted in the map window');
        }

        // Another change of the map is saved, the stored views stay as they were.
        await page.evaluate(() => window.__mapsHarness.mapsStore.getState().renameMap('m1', 'Mapa po zmianie'));
        const kept = await stored(page);
        assert.equal(kept.map.name, 'Mapa po zmianie');
        assert.deepStrictEqual(kept.map.view, row.view);
        assert.deepStrictEqual(kept.board, written.boards[0]);

        // A wheel notch at the canvas centre changes the view: the view shown, one notch on, is stored.
        await openMap(page);
        await editorDrawn(page);
        const box = await page.locator('[data-testid="map-canvas"]').boundingBox();
        await page.mouse.move(box.x + size.width / 2, box.y + size.height / 2);
        await page.mouse.wheel(0, row.wheel);
        const zoom = row.shown.zoom + (row.wheel < 0 ? ZOOM_STEP : -ZOOM_STEP);
        await until(
          async () => Math.abs((await page.evaluate(() => window.__mapsHarness.mapsStore.getState().maps.m1.view.zoom)) - zoom) < 1e-9,
          'the wheel zoom',
        );
        const turned = (await stored(page)).map.view;
        assert.ok(Math.abs(turned.zoom - zoom) < 1e-9, JSON.stringify(turned));
        assert.ok(Math.abs(turned.center.x - row.shown.center.x) < 1e-6 && Math.abs(turned.center.y - row.shown.center.y) < 1e-6, JSON.stringify(turned));
        await editorDrawn(page);
        await linePainted(page, 'editor', () => screenOf(turned, size, LINE_START), 'the line painted after the wheel');
      });
    });
  }

  it('a place card whose stored map zoom is not a number shows its place on the basemap', async () => {
    await withTiledMapsPage(app, { viewport: { width: 1400, height: 900 } }, STORES, async (page) => {
      const written = records({ center: { x: 200, y: 1100 }, zoom: 1 });
      written.boards[0].elements.push({
        id: 'pc1',
        kind: 'placeCard',
        placeId: 'pb',
        display: 'basic',
        media: 'map',
        mapZoom: Number.NaN,
        x: 700,
        y: 100,
        width: 260,
        height: 200,
        rotation: 0,
        z: 2,
      });
      await writeRecords(page, written);
      await page.reload();
      await page.waitForFunction((stores) => stores.every((store) => window.__mapsHarness[store].getState().ready), STORES);
      await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().openBoard('b1'));

      // The pin's head where Konva places it (a disc of radius 13 whose centre lies 26 px above
      // the place, its glyph in the middle) is painted in the pin colour around the glyph.
      let last = null;
      await until(async () => {
        const pin = await page.evaluate(() => {
          const stage = window.Konva.stages.find((s) => s.findOne('.map-window-area'));
          const marker = stage?.find((node) => node.id() === 'pc1')[0]?.findOne('.place-marker');
          if (!marker) return null;
          const box = stage.container().getBoundingClientRect();
          const at = marker.getAbsolutePosition();
          return { x: box.left + at.x, y: box.top + at.y };
        });
        last = pin;
        if (pin === null) return false;
        const head = [[-10, -26], [10, -26], [0, -36], [-9, -30], [9, -30]].map(([dx, dy]) => ({ x: Math.round(pin.x + dx), y: Math.round(pin.y + dy) }));
        const colours = await screenColours(page, head);
        last = { pin, colours };
        return colours.every((rgb) => isColour(rgb, PIN_RGB, 40));
      }, "the place card's pin painted").catch((error) => {
        throw new Error(`${error.message}; last seen: ${JSON.stringify(last)}`);
      });
    });
  });
});
