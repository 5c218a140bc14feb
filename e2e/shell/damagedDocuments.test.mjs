// A damaged map, timeline or case event beside good ones, met as a new user
// would meet it, in the built page (dist/, or MORVENNA_DIST) in Chromium: the
// records are written into the local database and the page is loaded. For
// each damaged form the page is not blank, the document opens with its good
// shapes or items drawn (or, when it cannot be read at all, the case drawer
// names it), the good documents still open, a reload with the damaged
// document's tab remembered starts without locking the user out, and every
// record is still in the database exactly as it was written.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStaticServer } from '../support/chromium.mjs';
import { startPageBrowser } from '../support/harness.mjs';
import { writeRecords } from '../support/localDatabase.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const distDir = resolve(process.env.MORVENNA_DIST ?? join(here, '../../dist'));
const screenDir = screenshotDir('shell');

let app;

before(async () => {
  assert.ok(existsSync(join(distDir, 'index.html')), `no built page in ${distDir}`);
  const product = await startStaticServer(distDir);
  app = await startPageBrowser(product, { ready: '.app-shell', reuse: true }).catch(async (error) => {
    await product.close();
    throw error;
  });
});

after(async () => {
  await app?.close();
});

const NOW = Date.UTC(2026, 0, 10, 12);
const HOUR = 3_600_000;

const line = (id, x = 0) => ({ id, kind: 'line', color: '#c0392b', points: [{ x, y: 1000 }, { x: x + 400, y: 1400 }], width: 6, arrow: false });
const text = (id) => ({ id, kind: 'text', color: '#1c2738', point: { x: 100, y: 900 }, text: 'Magazyn', size: 48 });

const map = (id, name, extra = {}) => ({
  id,
  caseId: 'c1',
  name,
  basemap: 'main',
  style: '',
  bts: { visible: 'none' },
  showPlaces: true,
  placeIds: [],
  shapes: [line(`${id}-l`), text(`${id}-t`)],
  view: { center: { x: 200, y: 1100 }, zoom: 1 },
  createdAt: NOW,
  updatedAt: NOW,
  ...extra,
});

const event = (id, title, start, extra = {}) => ({
  id,
  caseId: 'c1',
  title,
  start,
  end: null,
  placeId: null,
  personIds: [],
  description: '',
  notes: '',
  photoImageId: null,
  createdAt: NOW,
  updatedAt: NOW,
  ...extra,
});

/** An item mirroring its event, as the page keeps them. */
const item = (id, start, extra = {}) => ({
  id,
  start,
  end: null,
  title: `Wpis ${id}`,
  description: '',
  category: 'Inne',
  color: '#95a5a6',
  imageId: null,
  sourceEventId: `ev-${id}`,
  ...extra,
});

const itemEvent = (id, start) => event(`ev-${id}`, `Wpis ${id}`, start);

const timeline = (id, name, items, extra = {}) => ({
  id,
  caseId: 'c1',
  name,
  categories: [{ name: 'Inne', color: '#95a5a6' }],
  events: items,
  view: { start: NOW - 12 * HOUR, end: NOW + 12 * HOUR },
  createdAt: NOW,
  updatedAt: NOW,
  ...extra,
});

const GOOD_MAP = map('goodmap', 'Dobra mapa', { createdAt: NOW - 1000 });
const GOOD_TIMELINE = timeline('goodline', 'Dobra oś', [item('g1', NOW - HOUR), item('g2', NOW + HOUR)], { createdAt: NOW - 1000 });
const GOOD_EVENTS = [itemEvent('g1', NOW - HOUR), itemEvent('g2', NOW + HOUR)];

/** Items of a damaged timeline that must be drawn, with their events. */
const goodItems = () => [item('d1', NOW - 2 * HOUR), item('d2', NOW + 2 * HOUR)];
const goodItemEvents = () => [itemEvent('d1', NOW - 2 * HOUR), itemEvent('d2', NOW + 2 * HOUR)];

/**
 * The damaged forms tried. `open`: the damaged document opened first, with
 * the ids drawn in it; `refused`: its reader refuses it, the case drawer names it.
 */
const ROWS = [
  {
    label: 'a map whose shapes are an object keyed by id',
    records: { maps: [map('bad', 'Uszkodzona mapa', { shapes: { 'bad-l': line('bad-l'), 'bad-t': text('bad-t') } })] },
    open: { kind: 'map', id: 'bad', name: 'Uszkodzona mapa', drawn: ['bad-l', 'bad-t'] },
  },
  {
    label: 'a map whose station choice has a newer form',
    records: { maps: [map('bad', 'Uszkodzona mapa', { bts: { visible: { mode: 'near', radius: 400 } } })] },
    open: { kind: 'map', id: 'bad', name: 'Uszkodzona mapa', drawn: ['bad-l', 'bad-t'] },
  },
  {
    label: 'a case event whose personIds is a string',
    records: {
      maps: [map('bad', 'Mapa sprawy')],
      events: [event('ev-d1', 'Wpis d1', NOW - 2 * HOUR, { personIds: 'p1' }), itemEvent('d2', NOW + 2 * HOUR)],
      timelines: [timeline('badline', 'Oś z wydarzeniem', goodItems())],
    },
    open: { kind: 'map', id: 'bad', name: 'Mapa sprawy', drawn: ['bad-l', 'bad-t'] },
    alsoOpen: { kind: 'timeline', name: 'Oś z wydarzeniem', drawn: ['d1', 'd2'] },
    // The item of that event shows its properties, with the persons field.
    selectItem: 'd1',
    eventsDrawer: ['Wpis d1', 'Wpis d2'],
  },
  {
    label: 'a timeline whose items are an object',
    records: {
      timelines: [timeline('badline', 'Uszkodzona oś', Object.fromEntries(goodItems().map((entry) => [entry.id, entry])))],
      events: goodItemEvents(),
    },
    open: { kind: 'timeline', id: 'badline', name: 'Uszkodzona oś', drawn: ['d1', 'd2'] },
  },
  {
    label: 'a map line without points and a map text without a point',
    records: {
      maps: [
        map('bad', 'Uszkodzona mapa', {
          shapes: [
            { id: 'nopoints', kind: 'line', color: '#000000', width: 4, arrow: false },
            line('bad-l'),
            { id: 'nopoint', kind: 'text', color: '#000000', text: 'Zgubiony', size: 30 },
            text('bad-t'),
          ],
        }),
      ],
    },
    open: { kind: 'map', id: 'bad', name: 'Uszkodzona mapa', drawn: ['bad-l', 'bad-t'] },
  },
  {
    label: 'a timeline item whose title is null',
    records: {
      timelines: [timeline('badline', 'Uszkodzona oś', [...goodItems(), item('d3', NOW, { title: null })])],
      events: [...goodItemEvents(), itemEvent('d3', NOW)],
    },
    open: { kind: 'timeline', id: 'badline', name: 'Uszkodzona oś', drawn: ['d1', 'd2'] },
  },
  {
    label: 'a map on a basemap this version does not know',
    records: { maps: [map('bad', 'Mapa z przyszłości', { basemap: 'liberty-city' })] },
    refused: { kind: 'map', id: 'bad', name: 'Mapa z przyszłości' },
  },
  {
    label: 'map views whose zoom is NaN or 1e9',
    records: {
      maps: [
        map('bad', 'Uszkodzona mapa', { view: { center: { x: 200, y: 1100 }, zoom: Number.NaN } }),
        // So near, only the line through the centre is in sight.
        map('bad2', 'Mapa za blisko', { view: { center: { x: 200, y: 1200 }, zoom: 1e9 }, createdAt: NOW + 1 }),
      ],
    },
    open: { kind: 'map', id: 'bad', name: 'Uszkodzona mapa', drawn: ['bad-l', 'bad-t'] },
    alsoOpen: { kind: 'map', name: 'Mapa za blisko', drawn: ['bad2-l'] },
  },
  {
    label: 'a timeline whose stored view has NaN bounds',
    records: {
      timelines: [timeline('badline', 'Uszkodzona oś', goodItems(), { view: { start: Number.NaN, end: Number.NaN } })],
      events: goodItemEvents(),
    },
    open: { kind: 'timeline', id: 'badline', name: 'Uszkodzona oś', drawn: ['d1', 'd2'] },
  },
];

/** The rows of the tables, by id. */
function storedRecords(page, tables) {
  return page.evaluate(
    (tables) =>
      new Promise((done, fail) => {
        const request = indexedDB.open('quovrant');
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
          const database = request.result;
          const transaction = database.transaction(tables, 'readonly');
          const result = {};
          for (const table of tables) {
            const all = transaction.objectStore(table).getAll();
            all.onsuccess = () => {
              result[table] = Object.fromEntries(all.result.map((row) => [row.id, row]));
            };
          }
          transaction.oncomplete = () => {
            database.close();
            done(result);
          };
          transaction.onerror = () => fail(transaction.error);
        };
      }),
    tables,
  );
}

/** The case, the good documents and the row's records; the conversions of the start already done. */
function seedRecords(row) {
  return {
    cases: [{ id: 'c1', name: 'Sprawa testowa', description: '', createdAt: NOW, updatedAt: NOW }],
    boards: [{ id: 'b1', caseId: 'c1', parentBoardId: null, name: 'Tablica', elements: [], viewport: { x: 0, y: 0, scale: 1 }, createdAt: NOW, updatedAt: NOW }],
    settings: [
      { key: 'markers-migrated-v1', value: true },
      { key: 'stays-to-events-v1', value: true },
    ],
    maps: [GOOD_MAP, ...(row.records.maps ?? [])],
    timelines: [GOOD_TIMELINE, ...(row.records.timelines ?? [])],
    events: [...GOOD_EVENTS, ...(row.records.events ?? [])],
  };
}

const withPage = (run) => app.withPage({ theme: 'pd' }, run);

async function openCasesDrawer(page) {
  if (await page.locator('aside.drawer .cases-drawer').count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await page.locator('aside.drawer .cases-drawer').waitFor();
}

async function openDoc(page, doc) {
  await openCasesDrawer(page);
  await page.locator(`.${doc.kind}-row .name`, { hasText: doc.name }).click();
  if (await page.locator('aside.drawer').count()) await page.keyboard.press('Escape');
}

/** Waits until the open document's canvas shows every one of the shapes or items. */
async function expectDrawn(page, doc) {
  const canvas = doc.kind === 'map' ? 'map-canvas' : 'timeline-canvas';
  const node = doc.kind === 'map' ? '.map-shape' : '.timeline-event';
  await page.waitForFunction(
    ({ canvas, node, wanted }) => {
      const stage = window.Konva?.stages?.find((s) => s.container().closest(`[data-testid="${canvas}"]`));
      if (!stage) return false;
      const ids = new Set(stage.find(node).map((n) => n.id()));
      return wanted.every((id) => ids.has(id));
    },
    { canvas, node, wanted: doc.drawn },
  );
}

/** The page is not blank: the frame is there, with no load error and no document notice. */
async function expectPageWorks(page) {
  await page.locator('.app-shell').waitFor();
  assert.equal(await page.locator('.load-error').count(), 0, 'no load error');
  assert.equal(await page.locator('[data-testid="document-error"]').count(), 0, 'no document notice');
}

const GOOD_DOCS = [
  { kind: 'map', name: 'Dobra mapa', drawn: ['goodmap-l', 'goodmap-t'] },
  { kind: 'timeline', name: 'Dobra oś', drawn: ['g1', 'g2'] },
];

describe('a damaged map, timeline or case event', () => {
  for (const row of ROWS) {
    it(`${row.label}: the page works, the good items are drawn, other documents open, a reload does not lock the user out, nothing is rewritten`, async () => {
      await withPage(async (page, errors) => {
        const records = seedRecords(row);
        await writeRecords(page, records);
        await page.reload();
        await expectPageWorks(page);

        if (row.open) {
          await openDoc(page, row.open);
          await expectDrawn(page, row.open);
          await expectPageWorks(page);
        }
        if (row.alsoOpen) {
          await openDoc(page, row.alsoOpen);
          await expectDrawn(page, row.alsoOpen);
        }
        if (row.selectItem) {
          const point = await page.evaluate((id) => {
            const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
            const box = stage.findOne(`#${id}`).getClientRect();
            const area = stage.container().getBoundingClientRect();
            return { x: area.left + box.x + Math.min(box.width, 40) / 2, y: area.top + box.y + box.height / 2 };
          }, row.selectItem);
          await page.mouse.click(point.x, point.y);
          await page.locator('.timeline-props .ev-field .field-head', { hasText: 'Osoby' }).waitFor();
          await expectPageWorks(page);
          await page.keyboard.press('Escape');
        }
        if (row.eventsDrawer) {
          await page.locator('.icon-rail [data-drawer="events"]').click();
          for (const title of row.eventsDrawer) await page.locator('.lib-event-title', { hasText: title }).waitFor();
          await page.keyboard.press('Escape');
        }
        if (row.refused) {
          await openCasesDrawer(page);
          await page.locator('.document-notice', { hasText: `Mapa „${row.refused.name}” nie daje się odczytać` }).waitFor();
          assert.equal(await page.locator('.map-row .name', { hasText: row.refused.name }).count(), 0);
          await page.keyboard.press('Escape');
        }

        // The good documents open with their items.
        for (const doc of GOOD_DOCS) {
          await openDoc(page, doc);
          await expectDrawn(page, doc);
        }

        // The damaged document's tab remembered as the active one: a reload starts without locking the user out.
        const remembered = row.open ?? row.refused;
        if (row.open) await openDoc(page, row.open);
        await page.evaluate(
          ({ kind, id }) => localStorage.setItem('quovra.tabs.v1', JSON.stringify({ tabs: [{ kind, id }], activeIndex: 0 })),
          { kind: remembered.kind, id: remembered.id },
        );
        await page.reload();
        await expectPageWorks(page);
        if (row.open) await expectDrawn(page, row.open);
        else {
          // Opened on the case drawer, which names the document that could not be opened.
          await page.locator('aside.drawer .cases-drawer .document-notice', { hasText: `„${row.refused.name}” nie daje się odczytać` }).waitFor();
          assert.equal(await page.locator('.document-error, .map-editor').count(), 0);
          if (row === ROWS.find((r) => r.refused)) await page.screenshot({ path: join(screenDir, 'refused-map-pd.png') });
        }
        for (const doc of GOOD_DOCS) {
          await openDoc(page, doc);
          await expectDrawn(page, doc);
        }

        // Every record is in the database exactly as it was written.
        const tables = ['maps', 'timelines', 'events'];
        const stored = await storedRecords(page, tables);
        for (const table of tables) {
          for (const written of records[table]) assert.deepStrictEqual(stored[table][written.id], written, `${row.label}: ${table} ${written.id}`);
        }
        assert.deepEqual(errors.map(String), []);
      });
    });
  }
});
