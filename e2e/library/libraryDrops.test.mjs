// The library drawers in Chromium, on seeded stores: a photo, a person, a
// place and an event (from the events drawer) dragged onto the board land
// centred on the drop point, one undo step each; a place dragged onto an open
// map is pinned there; a drag over the timeline editor drops nothing; the
// four drawers in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('library');
const VIEWPORT = { width: 1400, height: 900 };

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-library-', ready: '.app-shell', reuse: true });
});

after(async () => {
  await app?.close();
});

async function storesReady(page) {
  await page.waitForFunction(() => {
    const h = window.__libraryHarness;
    return ['workspaceStore', 'personsStore', 'placesStore', 'caseEventsStore', 'mapsStore', 'timelinesStore'].every(
      (name) => h[name].getState().ready,
    );
  });
}

/** A case with a board (opened), two photos, two recordings, persons, places and an event. */
async function seed(page) {
  return page.evaluate(async () => {
    const h = window.__libraryHarness;
    const ws = h.workspaceStore.getState();
    const caseId = ws.createCase('Napad na jubilera');
    const boardId = ws.createBoard(caseId, 'Tablica główna');
    const put = async (id, name, width, height, color, createdAt) =>
      h.dbPutImage({ id, caseId, blob: await h.picture(width, height, color), mime: 'image/png', width, height, name, createdAt });
    await put('img-sklep', 'sklep.png', 400, 300, '#b5651d', 2);
    await put('img-auto', 'samochód na parkingu.png', 300, 400, '#3a7ca5', 1);
    const media = (id, kind, name, size, duration, createdAt) =>
      h.dbPutMedia({ id, caseId, kind, mime: kind === 'video' ? 'video/mp4' : 'audio/mpeg', name, size, duration, posterImageId: null, createdAt });
    await media('rec-rozmowa', 'audio', 'rozmowa z informatorem.mp3', 3_500_000, 754, 5);
    await media('rec-monitoring', 'video', 'monitoring_wejscie.mp4', 42_000_000, 0, 4);
    const jan = h.personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski', family: 'Kowalscy', phones: [{ number: '+48 600-100-200' }] });
    h.personsStore.getState().createPerson({ firstName: 'Ewa', lastName: 'Lis', family: 'kowalscy ' });
    h.personsStore.getState().createPerson({ firstName: 'Zenon', lastName: 'Żak' });
    const bar = h.placesStore.getState().createPlace({ name: 'Bar Pod Lipą', category: 'biznes', location: { basemap: 'main', point: { x: 10, y: 900 } } });
    h.placesStore.getState().createPlace({ name: 'Skrytka', category: 'spot' });
    h.placesStore.getState().createPlace({ name: 'Dom Kowalskich', category: 'dom' });
    const eventId = h.caseEventsStore.getState().createEvent(caseId, { title: 'Spotkanie w barze', placeId: bar, personIds: [jan] });
    ws.openBoard(boardId);
    h.bumpLibrary();
    return { caseId, boardId, jan, bar, eventId };
  });
}

/** Keeps the page point of the next drop anywhere on the page. */
async function watchDrops(page) {
  await page.evaluate(() => {
    window.__lastDrop = null;
    window.addEventListener('drop', (event) => {
      window.__lastDrop = { x: event.clientX, y: event.clientY, taken: event.defaultPrevented };
    });
  });
}

function boardState(page) {
  return page.evaluate(() => {
    const ws = window.__libraryHarness.workspaceStore.getState();
    const board = ws.boards[ws.activeBoardId];
    return { elements: board.elements, viewport: board.viewport, history: ws.historyVersion, selection: ws.selection };
  });
}

async function pin(page, drawer) {
  await page.evaluate((id) => window.__libraryHarness.shellStore.getState().setPinned(id, true), drawer);
  await page.locator(`aside.drawer-docked[data-drawer="${drawer}"]`).waitFor();
}

describe('library items dragged onto the board', () => {
  it('a photo, a person, a place and an event land centred on the drop point, one undo step each', async () => {
    await app.withPage({ viewport: VIEWPORT }, async (page) => {
      await storesReady(page);
      const ids = await seed(page);
      await watchDrops(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      const drags = [
        ['images', page.locator('.lib-thumb', { hasText: 'sklep.png' }), { kind: 'photo', imageId: 'img-sklep' }, { x: 300, y: 220 }],
        ['persons', page.locator('.lib-person', { hasText: 'Jan Kowalski' }), { kind: 'person', personId: ids.jan }, { x: 520, y: 420 }],
        ['places', page.locator('.lib-place', { hasText: 'Bar Pod Lipą' }), { kind: 'placeCard', placeId: ids.bar }, { x: 700, y: 260 }],
        ['events', page.locator('.lib-event', { hasText: 'Spotkanie w barze' }), { kind: 'eventCard', eventId: ids.eventId }, { x: 360, y: 560 }],
      ];
      for (const [drawer, item, expected, at] of drags) {
        await pin(page, drawer);
        const before = await boardState(page);
        await item.dragTo(canvas, { targetPosition: at });
        const after = await until(async () => {
          const state = await boardState(page);
          return state.elements.length === before.elements.length + 1 ? state : null;
        }, `the ${expected.kind} card`);
        const card = after.elements.at(-1);
        assert.deepEqual({ ...card, ...expected }, card, `${drawer}: the dragged record's card`);
        const drop = await page.evaluate(() => window.__lastDrop);
        const box = await canvas.boundingBox();
        const { x, y, scale } = after.viewport;
        const point = { x: (drop.x - box.x - x) / scale, y: (drop.y - box.y - y) / scale };
        assert.ok(Math.abs(card.x + card.width / 2 - point.x) < 1, `${drawer}: centred across (${card.x + card.width / 2} vs ${point.x})`);
        assert.ok(Math.abs(card.y + card.height / 2 - point.y) < 1, `${drawer}: centred down (${card.y + card.height / 2} vs ${point.y})`);
        assert.equal(after.history, before.history + 1, `${drawer}: one undo step`);
        assert.deepEqual(after.selection, [card.id]);
      }
      await page.screenshot({ path: join(shots, 'board-after-drops.png') });
      for (let left = 3; left >= 0; left -= 1) {
        await page.evaluate(() => window.__libraryHarness.workspaceStore.getState().undo());
        assert.equal((await boardState(page)).elements.length, left, 'each undo takes one card away');
      }
    });
  });
});

describe('a place dragged onto an open map', () => {
  it('is listed on the map and pinned at the drop point', async () => {
    await app.withPage({ viewport: VIEWPORT }, async (page) => {
      await storesReady(page);
      const { caseId } = await seed(page);
      await watchDrops(page);
      const mapId = await page.evaluate((caseId) => {
        const h = window.__libraryHarness;
        const id = h.mapsStore.getState().createMap(caseId, 'Okolica');
        h.mapsStore.getState().changeMap(id, (map) => ({ ...map, placeIds: [], view: { center: { x: 0, y: 1000 }, zoom: 1 } }), { record: false });
        h.activeDocumentStore.getState().openMap(id);
        return id;
      }, caseId);
      await pin(page, 'places');
      const mapCanvas = page.locator('[data-testid="map-canvas"]');
      await mapCanvas.locator('canvas').first().waitFor();
      const item = page.locator('.lib-place', { hasText: 'Skrytka' });
      const placeId = await page.evaluate(
        () => Object.values(window.__libraryHarness.placesStore.getState().places).find((p) => p.name === 'Skrytka').id,
      );
      await item.getByRole('button', { name: 'Dodaj do tej mapy: Skrytka' }).waitFor();
      await item.dragTo(mapCanvas, { targetPosition: { x: 260, y: 180 } });
      const place = await until(
        () => page.evaluate((id) => window.__libraryHarness.placesStore.getState().places[id].location, placeId),
        'the place pinned',
      );
      const drop = await page.evaluate(() => window.__lastDrop);
      const expected = await page.evaluate(({ mapId, drop }) => window.__libraryHarness.mapWorldPoint(mapId, drop.x, drop.y), { mapId, drop });
      assert.equal(place.basemap, 'main');
      assert.ok(Math.abs(place.point.x - expected.x) < 1 && Math.abs(place.point.y - expected.y) < 1, 'pinned where it was dropped');
      const listed = await page.evaluate((id) => window.__libraryHarness.mapsStore.getState().maps[id].placeIds, mapId);
      assert.deepEqual(listed, [placeId]);
      await until(
        () => item.getByRole('button', { name: 'Dodaj do tej mapy: Skrytka' }).isDisabled(),
        '"Dodaj do tej mapy" disabled once the map lists it',
      );
      await page.screenshot({ path: join(shots, 'map-after-drop.png') });
    });
  });
});

describe('a drop on the timeline editor', () => {
  it('drops nothing and changes nothing', async () => {
    await app.withPage({ viewport: VIEWPORT }, async (page) => {
      await storesReady(page);
      const { caseId } = await seed(page);
      await watchDrops(page);
      const timelineId = await page.evaluate((caseId) => {
        const h = window.__libraryHarness;
        const id = h.timelinesStore.getState().createTimeline(caseId, 'Przebieg');
        h.activeDocumentStore.getState().openTimeline(id);
        return id;
      }, caseId);
      await pin(page, 'persons');
      const target = page.locator('[data-testid="timeline-canvas"]');
      await target.waitFor();
      const snapshot = () =>
        page.evaluate((id) => {
          const h = window.__libraryHarness;
          return JSON.stringify({
            timeline: h.timelinesStore.getState().timelines[id],
            boards: h.workspaceStore.getState().boards,
            events: h.caseEventsStore.getState().events,
          });
        }, timelineId);
      const before = await snapshot();
      await page.evaluate(() => {
        window.__overTimeline = false;
        window.__dragEnd = null;
        // Seen on the way down: the editor stops the drag from going further up.
        window.addEventListener('dragover', (event) => {
          if (event.target.closest?.('[data-testid="timeline-canvas"]')) window.__overTimeline = true;
        }, true);
        window.addEventListener('dragend', (event) => {
          window.__dragEnd = { dropEffect: event.dataTransfer.dropEffect };
        });
      });
      await page.locator('.lib-person', { hasText: 'Jan Kowalski' }).dragTo(target, { targetPosition: { x: 200, y: 80 } });
      const end = await until(() => page.evaluate(() => window.__dragEnd), 'the end of the drag');
      assert.equal(await page.evaluate(() => window.__overTimeline), true, 'the drag went over the timeline');
      assert.equal(end.dropEffect, 'none', 'nothing was dropped');
      assert.equal(await page.evaluate(() => window.__lastDrop), null, 'no drop reached the page');
      assert.equal(await snapshot(), before);
    });
  });
});

describe('the four drawers', () => {
  for (const theme of ['pd', 'crime']) {
    it(`show their records in the theme ${theme}`, async () => {
      await app.withPage({ viewport: VIEWPORT, theme }, async (page) => {
        await storesReady(page);
        await seed(page);
        const list = { images: '.lib-thumb img', recordings: '.lib-person', persons: '.lib-person', places: '.lib-place' };
        const counts = { images: 2, recordings: 2, persons: 3, places: 3 };
        for (const drawer of ['images', 'recordings', 'persons', 'places']) {
          await pin(page, drawer);
          const aside = page.locator(`aside.drawer-docked[data-drawer="${drawer}"]`);
          await until(async () => (await aside.locator(list[drawer]).count()) === counts[drawer], `the ${drawer} listed`);
          if (drawer === 'images') {
            await until(
              () => aside.locator('.lib-thumb img').evaluateAll((imgs) => imgs.every((img) => img.complete && img.naturalWidth > 0)),
              'the photos decoded',
            );
          }
          await page.screenshot({ path: join(shots, `${drawer}-${theme}.png`), clip: { x: 0, y: 0, width: 700, height: VIEWPORT.height } });
        }
        // The places drawer shows the map of every place over the whole window until it is closed.
        await page.getByRole('button', { name: 'Mapa wszystkich miejsc' }).click();
        const dialog = page.getByRole('dialog', { name: 'Mapa wszystkich miejsc' });
        await dialog.waitFor();
        const box = await dialog.boundingBox();
        assert.ok(box.width > 700, `the dialog is not held inside the drawer (${box.width} px wide)`);
        await page.screenshot({ path: join(shots, `all-places-${theme}.png`) });
        await dialog.getByRole('button', { name: 'Zamknij' }).click();
        await dialog.waitFor({ state: 'detached' });
      });
    });
  }
});
