// The map editor's persons' routes with the time slider, and a place dragged
// from the library onto the map canvas, in Chromium on seeded stores;
// screenshots of two persons' routes with the slider in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('mapRoutes');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-map-routes-', ready: '.app-shell' });
});

after(async () => {
  await app?.close();
});

async function ready(page) {
  await page.waitForFunction(() => {
    const h = window.__mapsHarness;
    return (
      h.placesStore.getState().ready &&
      h.mapsStore.getState().ready &&
      h.personsStore.getState().ready &&
      h.caseEventsStore.getState().ready
    );
  });
}

const T0 = Date.UTC(2024, 4, 1, 8, 0);
const HOUR = 3_600_000;

/** A case with a map of three places and two persons who moved between them; the map opened. */
async function seedRoutes(page) {
  return page.evaluate(
    ({ T0, HOUR }) => {
      const h = window.__mapsHarness;
      const caseId = h.workspaceStore.getState().createCase('Sprawa tras');
      const mapId = h.mapsStore.getState().createMap(caseId, 'Mapa tras');
      const place = (name, x, y) => h.placesStore.getState().createPlace({ name, location: { basemap: 'main', point: { x, y } } });
      const a = place('Dworzec', -200, 900);
      const b = place('Bar', 100, 1000);
      const c = place('Magazyn', 250, 1200);
      h.mapsStore.getState().changeMap(
        mapId,
        (map) => ({ ...map, placeIds: [a, b, c], view: { center: { x: 0, y: 1050 }, zoom: 2 } }),
        { record: false },
      );
      const jan = h.personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowal' });
      const ewa = h.personsStore.getState().createPerson({ firstName: 'Ewa', lastName: 'Lis' });
      const ev = (start, placeId, personIds) => h.caseEventsStore.getState().createEvent(caseId, { title: 'Pobyt', start, placeId, personIds });
      ev(T0, a, [jan, ewa]);
      ev(T0 + HOUR, b, [jan]);
      ev(T0 + 2 * HOUR, c, [jan, ewa]);
      ev(T0 + 3 * HOUR, a, [ewa]);
      h.activeDocumentStore.getState().openMap(mapId);
      return { mapId, jan, ewa };
    },
    { T0, HOUR },
  );
}

const editor = (page) =>
  page.evaluate(() => {
    const s = window.__mapsHarness.mapEditorStore.getState();
    return { until: s.until, routePersons: s.routePersons, routesOpen: s.routesOpen };
  });

describe('the map editor: persons\' routes and the time slider', () => {
  for (const theme of ['pd', 'crime']) {
    it(`lists the persons, draws the ticked routes and filters them by the slider (${theme})`, async () => {
      await app.withPage({ theme }, async (page) => {
        await ready(page);
        const { jan, ewa } = await seedRoutes(page);
        await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
        const panel = page.locator('section.person-routes');
        await panel.getByRole('button', { name: '▸ Trasy osób' }).click();
        const names = await panel.locator('.person-route-name').allTextContents();
        assert.deepEqual(names, ['Ewa Lis', 'Jan Kowal'], 'the rows in name order');
        assert.deepEqual(await panel.locator('.person-route-count').allTextContents(), ['3', '3']);
        await panel.getByRole('checkbox', { name: 'Jan Kowal (3 punkty)' }).check();
        await panel.getByRole('checkbox', { name: 'Ewa Lis (3 punkty)' }).check();
        assert.deepEqual((await editor(page)).routePersons, [jan, ewa]);

        const slider = page.getByRole('group', { name: 'Suwak czasu' });
        await slider.waitFor();
        assert.equal(await slider.locator('.time-slider-label').textContent(), 'Wszystko');
        await slider.getByRole('button', { name: 'Poprzednie wydarzenie' }).click();
        await until(async () => (await editor(page)).until === T0 + 2 * 3_600_000, 'the filter at the third stay');
        await slider.getByRole('button', { name: 'Poprzednie wydarzenie' }).click();
        await until(async () => (await editor(page)).until === T0 + 3_600_000, 'the filter at the second stay');
        assert.match(await slider.locator('.time-slider-label').textContent(), /^Do: \d\d\.\d\d\.2024 \d\d:\d\d$/);
        await page.screenshot({ path: join(shots, `routes-slider-${theme}.png`) });

        await panel.getByRole('button', { name: '▾ Trasy osób' }).click();
        assert.equal(await slider.count(), 0, 'the slider goes with the panel');
        assert.equal((await editor(page)).until, null);
        await panel.getByRole('button', { name: '▸ Trasy osób' }).click();
        assert.equal((await editor(page)).until, T0 + 3_600_000, 'reopening brings the filter back');
        await slider.getByRole('button', { name: 'Wszystko' }).click();
        assert.equal((await editor(page)).until, null);
      });
    });
  }
});

describe('the map editor: a place dropped from the library', () => {
  it('lists a place without location and pins it where it was dropped, selected', async () => {
    await app.withPage({}, async (page) => {
      await ready(page);
      const { mapId } = await seedRoutes(page);
      await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
      const placeId = await page.evaluate(() => window.__mapsHarness.placesStore.getState().createPlace({ name: 'Skrytka' }));
      const box = await page.locator('[data-testid="map-canvas"]').boundingBox();
      const drop = { x: Math.round(box.x + box.width / 2 + 40), y: Math.round(box.y + box.height / 2 - 30) };
      const expected = await page.evaluate(({ mapId, drop }) => window.__mapsHarness.worldPoint(mapId, drop.x, drop.y), { mapId, drop });
      const accepted = await page.evaluate(
        ({ placeId, drop }) => {
          const target = document.querySelector('[data-testid="map-canvas"]');
          const data = new DataTransfer();
          data.setData('application/x-quovra-place', placeId);
          const init = { bubbles: true, cancelable: true, clientX: drop.x, clientY: drop.y, dataTransfer: data };
          const over = new DragEvent('dragover', init);
          target.dispatchEvent(over);
          target.dispatchEvent(new DragEvent('drop', init));
          return over.defaultPrevented;
        },
        { placeId, drop },
      );
      assert.equal(accepted, true, 'the canvas takes a dragged place');
      const place = await until(
        () =>
          page.evaluate((id) => {
            const p = window.__mapsHarness.placesStore.getState().places[id];
            return p?.location ? p : null;
          }, placeId),
        'the dropped place located',
      );
      assert.equal(place.location.basemap, 'main');
      assert.ok(Math.abs(place.location.point.x - expected.x) < 1 && Math.abs(place.location.point.y - expected.y) < 1);
      const state = await page.evaluate(
        ({ mapId }) => ({
          placeIds: window.__mapsHarness.mapsStore.getState().maps[mapId].placeIds,
          selection: window.__mapsHarness.mapEditorStore.getState().selection,
          undo: window.__mapsHarness.undoDepth(mapId),
        }),
        { mapId },
      );
      assert.ok(state.placeIds.includes(placeId));
      assert.deepEqual(state.selection, [`place:${placeId}`]);
      assert.equal(state.undo, 1, 'one undo step');
    });
  });
});
