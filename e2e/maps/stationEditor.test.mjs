// The cell-tower stations in Chromium: the station editor opened from the
// settings (adding, typing, dragging, undo, the limit, its keys over an open
// map), the key S on an open map across a reload, and the station section,
// the editor, the map's flyout and the station bubble in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { routeTiles } from '../support/tilePictures.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('stationEditor');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'stations/harness.tsx'), {
    prefix: 'morvenna-stations-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

async function storesReady(page) {
  await page.locator('.app-shell').waitFor();
  await page.waitForFunction(() => {
    const h = window.__stationsHarness;
    return h.mapsStore.getState().ready && h.btsStore.getState().ready;
  });
}

const stations = (page) => page.evaluate(() => window.__stationsHarness.btsStore.getState().stations);
const stationNamed = async (page, name) => (await stations(page)).find((s) => s.name === name);

/** Puts stations into the store as they are given (ids included). */
async function seedStations(page, list) {
  await page.evaluate((list) => window.__stationsHarness.btsStore.setState({ stations: list }), list);
}

const station = (id, name, x, y, extra = {}) => ({ id, name, center: { x, y }, radius: 400, color: '#4aa3ff', ...extra });

/** The settings dialog with the station editor over it, through the rail and the section's button. */
async function openEditor(page) {
  const settings = page.getByRole('dialog', { name: 'Ustawienia' });
  if ((await settings.count()) === 0) await page.getByRole('button', { name: 'Ustawienia', exact: true }).click();
  await settings.getByRole('region', { name: 'Ustaw BTS' }).getByRole('button', { name: 'Ustaw BTS' }).click();
  const editor = page.getByRole('dialog', { name: 'Ustaw BTS' });
  await editor.locator('[data-testid="bts-canvas"] canvas').first().waitFor();
  return { settings, editor };
}

async function chooseInList(editor, name) {
  await editor.getByRole('list', { name: 'Lista stacji' }).getByRole('button', { name, exact: true }).click();
}

/** The page point of a station editor node (by name), from the editor's stage. */
async function nodePoint(page, name) {
  return page.evaluate((name) => {
    const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="bts-canvas"]'));
    const node = stage.findOne(`.${name}`);
    const box = stage.container().getBoundingClientRect();
    const p = node.getAbsolutePosition();
    return { x: box.left + p.x, y: box.top + p.y };
  }, name);
}

/** Makes the editor's canvas an even number of pixels in both directions, so its centre is a whole pixel. */
async function evenCanvas(page) {
  const canvas = page.getByTestId('bts-canvas');
  let box = await canvas.boundingBox();
  const viewport = page.viewportSize();
  const grow = { width: Math.round(box.width) % 2, height: Math.round(box.height) % 2 };
  if (grow.width || grow.height) {
    await page.setViewportSize({ width: viewport.width + grow.width, height: viewport.height + grow.height });
    await until(async () => {
      box = await canvas.boundingBox();
      return Math.round(box.width) % 2 === 0 && Math.round(box.height) % 2 === 0;
    }, 'an even canvas');
  }
  return box;
}

/** A case with one map showing the given stations, opened; returns the map's id. */
async function openMap(page, bts) {
  return page.evaluate((bts) => {
    const h = window.__stationsHarness;
    const caseId = h.workspaceStore.getState().createCase('Sprawa stacji');
    const mapId = h.mapsStore.getState().createMap(caseId, 'Mapa stacji');
    h.mapsStore.getState().changeMap(mapId, (map) => ({ ...map, bts, view: { center: { x: 200, y: 900 }, zoom: 1 } }), { record: false });
    h.activeDocumentStore.getState().openMap(mapId);
    return mapId;
  }, bts);
}

const mapBts = (page, mapId) => page.evaluate((id) => window.__stationsHarness.mapsStore.getState().maps[id].bts, mapId);

describe('the station editor', () => {
  it('adds a station clicked at (123.6, −45.2) at (124, −45) with the defaults; the tool stays "add"', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('seed', 'Znacznik', 123.6, -45.2)]);
      const { editor } = await openEditor(page);
      const box = await evenCanvas(page);
      // Choosing the station in the list centres the view on its point.
      await chooseInList(editor, 'Znacznik');
      await page.keyboard.press('s');
      assert.equal(await editor.getByRole('button', { name: 'Dodaj stację' }).getAttribute('aria-pressed'), 'true');
      assert.equal(await page.getByTestId('bts-canvas').evaluate((el) => el.style.cursor), 'crosshair');
      const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      const world = await page.evaluate(
        ({ w, h }) => {
          const s = window.__stationsHarness;
          return s.mapScreenToWorld(s.currentBasemaps().main, { center: { x: 123.6, y: -45.2 }, zoom: 0 }, { width: w, height: h }, { x: w / 2, y: h / 2 });
        },
        { w: Math.round(box.width), h: Math.round(box.height) },
      );
      assert.ok(Math.abs(world.x - 123.6) < 1e-6 && Math.abs(world.y + 45.2) < 1e-6, JSON.stringify(world));
      await page.mouse.click(centre.x, centre.y);
      await until(async () => (await stations(page)).length === 2, 'the new station');
      const added = (await stations(page))[1];
      assert.deepEqual({ ...added, id: undefined }, { id: undefined, name: 'BTS', center: { x: 124, y: -45 }, radius: 400, color: '#4aa3ff' });
      assert.equal(await editor.getByRole('button', { name: 'BTS', pressed: true }).count(), 1);
      assert.equal(await editor.getByRole('button', { name: 'Dodaj stację' }).getAttribute('aria-pressed'), 'true');
    });
  });

  it('stores a radius typed as 12.5 or 12,5 as 13, shows the X message for an empty X and keeps x', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'Wieża', 300, 500)]);
      const { editor } = await openEditor(page);
      await chooseInList(editor, 'Wieża');
      const radius = editor.getByRole('textbox', { name: 'Promień' });
      for (const typed of ['12.5', '12,5']) {
        await page.evaluate(() => window.__stationsHarness.btsStore.getState().updateStation('a', { radius: 400 }));
        await until(async () => (await radius.inputValue()) === '400', 'the radius back at 400');
        await radius.fill(typed);
        await until(async () => (await radius.inputValue()) === '13', `${typed} shown as 13`);
        assert.equal((await stationNamed(page, 'Wieża')).radius, 13);
      }
      const x = editor.getByRole('textbox', { name: 'X' });
      await x.fill('');
      await editor.getByRole('alert').filter({ hasText: 'X: podaj liczbę.' }).waitFor();
      assert.equal(await x.getAttribute('aria-invalid'), 'true');
      assert.equal((await stationNamed(page, 'Wieża')).center.x, 300);
      await x.fill('310,5');
      await until(async () => (await stationNamed(page, 'Wieża')).center.x === 310.5, 'x stored');
      assert.equal(await editor.getByRole('alert').count(), 0);
    });
  });

  it('undoes a radius drag in one step; undo is disabled after closing and opening again', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'Wieża', 300, 500)]);
      const { editor } = await openEditor(page);
      await chooseInList(editor, 'Wieża');
      const handle = await nodePoint(page, 'bts-radius-handle');
      await page.mouse.move(handle.x, handle.y);
      await page.mouse.down();
      for (let step = 1; step <= 6; step++) await page.mouse.move(handle.x + step * 10, handle.y);
      await page.mouse.up();
      const dragged = (await stationNamed(page, 'Wieża')).radius;
      assert.ok(dragged > 400, `radius ${dragged}`);
      assert.deepEqual((await stationNamed(page, 'Wieża')).center, { x: 300, y: 500 });
      const undo = editor.getByRole('button', { name: 'Cofnij' });
      assert.equal(await undo.isEnabled(), true);
      await page.evaluate(() => document.activeElement?.blur());
      await page.keyboard.press('Control+z');
      await until(async () => (await stationNamed(page, 'Wieża')).radius === 400, 'the radius undone');
      assert.equal(await undo.isEnabled(), false);
      await page.keyboard.press('Control+y');
      await until(async () => (await stationNamed(page, 'Wieża')).radius === dragged, 'the radius redone');

      await editor.getByRole('button', { name: 'Gotowe' }).click();
      await editor.waitFor({ state: 'detached' });
      const again = (await openEditor(page)).editor;
      assert.equal(await again.getByRole('button', { name: 'Cofnij' }).isEnabled(), false);
      await page.keyboard.press('Control+z');
      assert.equal((await stationNamed(page, 'Wieża')).radius, dragged);
    });
  });

  it('moves a station by its dot in one undo step, and pans the view elsewhere', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'Wieża', 300, 500)]);
      const { editor } = await openEditor(page);
      await chooseInList(editor, 'Wieża');
      const dot = await nodePoint(page, 'bts-station');
      await page.mouse.move(dot.x, dot.y);
      await page.mouse.down();
      await page.mouse.move(dot.x + 1, dot.y);
      assert.deepEqual((await stationNamed(page, 'Wieża')).center, { x: 300, y: 500 });
      await page.mouse.move(dot.x + 20, dot.y + 10);
      await page.mouse.move(dot.x + 40, dot.y + 20);
      await page.mouse.up();
      const moved = (await stationNamed(page, 'Wieża')).center;
      assert.ok(moved.x > 300 && moved.y < 500, JSON.stringify(moved));
      await page.keyboard.press('Control+z');
      await until(async () => (await stationNamed(page, 'Wieża')).center.x === 300, 'the move undone');
      assert.equal(await editor.getByRole('button', { name: 'Cofnij' }).isEnabled(), false);

      // A drag on the empty map pans: the station's dot follows the pointer.
      const before = await nodePoint(page, 'bts-station');
      const box = await page.getByTestId('bts-canvas').boundingBox();
      await page.mouse.move(box.x + 60, box.y + 60);
      await page.mouse.down();
      await page.mouse.move(box.x + 110, box.y + 90);
      await page.mouse.up();
      const after = await nodePoint(page, 'bts-station');
      assert.ok(Math.abs(after.x - before.x - 50) < 1 && Math.abs(after.y - before.y - 30) < 1, JSON.stringify({ before, after }));
      assert.equal(await editor.getByRole('button', { name: 'Wieża', pressed: true }).count(), 1);
      // With Space held a drag from the station's dot pans too.
      await page.evaluate(() => document.activeElement?.blur());
      await page.keyboard.down('Space');
      await page.mouse.move(after.x, after.y);
      await page.mouse.down();
      await page.mouse.move(after.x - 30, after.y - 20);
      await page.mouse.up();
      await page.keyboard.up('Space');
      assert.deepEqual((await stationNamed(page, 'Wieża')).center, { x: 300, y: 500 });
      const spaced = await nodePoint(page, 'bts-station');
      assert.ok(Math.abs(spaced.x - after.x + 30) < 1 && Math.abs(spaced.y - after.y + 20) < 1, JSON.stringify({ after, spaced }));
      // A press without a move on the empty map lets the station go.
      await page.mouse.click(box.x + 60, box.y + 60);
      assert.equal(await editor.getByRole('button', { name: 'Wieża', pressed: true }).count(), 0);
      assert.equal(await editor.getByRole('region', { name: 'Stacja' }).count(), 0);
    });
  });

  it('refuses the 501st station with a toast, and the side list says the same', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await page.evaluate(() => {
        const list = Array.from({ length: 500 }, (_, i) => ({
          id: `s${i}`,
          name: `Stacja ${i}`,
          center: { x: -2000 + (i % 25) * 160, y: 3000 - Math.floor(i / 25) * 160 },
          radius: 60,
          color: '#4aa3ff',
        }));
        window.__stationsHarness.btsStore.setState({ stations: list });
      });
      const { editor } = await openEditor(page);
      await editor.locator('.bts-editor-side').getByText('Osiągnięto limit 500 stacji BTS.').waitFor();
      await editor.getByRole('button', { name: 'Dodaj stację' }).click();
      const box = await page.getByTestId('bts-canvas').boundingBox();
      await page.mouse.click(box.x + 20, box.y + box.height - 20);
      await page.locator('.toasts').getByText('Osiągnięto limit 500 stacji BTS.').waitFor();
      assert.equal((await stations(page)).length, 500);
    });
  });

  it('Escape in the name field closes the editor and leaves the settings open', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'Wieża', 300, 500)]);
      const { settings, editor } = await openEditor(page);
      await chooseInList(editor, 'Wieża');
      await editor.getByRole('textbox', { name: 'Nazwa' }).focus();
      await page.keyboard.press('Escape');
      await editor.waitFor({ state: 'detached' });
      assert.equal(await settings.isVisible(), true);
      assert.deepEqual(await page.evaluate(() => window.__stationsHarness.settingsDialogStore.getState()), { settingsOpen: true, editorOpen: false });
      await page.keyboard.press('Escape');
      await settings.waitFor({ state: 'detached' });
    });
  });

  it('V, S and Delete act in the editor, not on the open map behind it', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'Wieża', 300, 500), station('b', 'Maszt', 600, 700)]);
      const mapId = await openMap(page, { visible: 'all' });
      await page.evaluate((mapId) => {
        const h = window.__stationsHarness;
        const shape = { id: 'm1', kind: 'marker', color: '#e53935', label: 'Ślad', icon: 'pin', point: { x: 0, y: 900 } };
        h.mapsStore.getState().changeMap(mapId, (map) => ({ ...map, shapes: [shape] }), { record: false });
        h.mapEditorStore.getState().setSelection(['m1']);
      }, mapId);
      const { editor } = await openEditor(page);
      await chooseInList(editor, 'Maszt');
      await page.keyboard.press('s');
      assert.equal(await editor.getByRole('button', { name: 'Dodaj stację' }).getAttribute('aria-pressed'), 'true');
      await page.keyboard.press('v');
      assert.equal(await editor.getByRole('button', { name: 'Zaznacz' }).getAttribute('aria-pressed'), 'true');
      await page.keyboard.press('Delete');
      await until(async () => (await stations(page)).length === 1, 'the station removed');
      assert.equal((await stations(page))[0].name, 'Wieża');
      const behind = await page.evaluate((mapId) => {
        const h = window.__stationsHarness;
        return { map: h.mapsStore.getState().maps[mapId], tool: h.mapEditorStore.getState().tool };
      }, mapId);
      assert.deepEqual(behind.map.bts, { visible: 'all' });
      assert.deepEqual(behind.map.shapes.map((shape) => shape.id), ['m1']);
      assert.equal(behind.tool, 'select');
    });
  });
});

/** Clicks the dot of a station on the open map, with the select tool. */
async function clickStation(page, mapId, stationId) {
  const point = await page.evaluate(
    ({ mapId, stationId }) => {
      const h = window.__stationsHarness;
      const map = h.mapsStore.getState().maps[mapId];
      const station = h.btsStore.getState().stations.find((s) => s.id === stationId);
      const node = document.querySelector('[data-testid="map-canvas"]');
      const box = node.getBoundingClientRect();
      const size = { width: Math.floor(node.clientWidth), height: Math.floor(node.clientHeight) };
      const p = h.mapWorldToScreen(h.currentBasemaps()[map.basemap], map.view, size, station.center);
      return { x: box.left + p.x, y: box.top + p.y };
    },
    { mapId, stationId },
  );
  await page.mouse.click(point.x, point.y);
}

describe('the stations on an open map', () => {
  it('opens a station\'s bubble by a click on its dot; Escape closes only the bubble; no step recorded', async () => {
    await app.withPage({ beforeLoad: routeTiles }, async (page) => {
      await storesReady(page);
      await seedStations(page, [station('a', 'BTS Północ', -350, 950, { radius: 420 }), station('b', 'BTS Port', 450, 1050, { radius: 300 })]);
      const mapId = await openMap(page, { visible: 'all' });
      await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
      await clickStation(page, mapId, 'b');
      const bubble = page.getByRole('group', { name: 'Stacja BTS BTS Port' });
      await bubble.getByText('Promień: 300').waitFor();
      await page.keyboard.press('Escape');
      await bubble.waitFor({ state: 'detached' });
      assert.equal(await page.getByTestId('map-canvas').isVisible(), true);
      assert.equal(await page.evaluate((id) => window.__stationsHarness.mapsStore.getState().canUndo(id), mapId), false);
    });
  });

  it('S hides and shows the stations; after a reload the first show gives all', async () => {
    await app.withPage({}, async (page) => {
      await storesReady(page);
      await page.evaluate(() => {
        const bts = window.__stationsHarness.btsStore.getState();
        bts.addStation({ x: 0, y: 900 }, { name: 'A' });
        bts.addStation({ x: 200, y: 900 }, { name: 'B' });
        bts.addStation({ x: 400, y: 900 }, { name: 'C' });
      });
      const ids = (await stations(page)).map((s) => s.id);
      const mapId = await openMap(page, { visible: [ids[0], ids[2]] });
      await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
      await page.mouse.click(700, 500);
      await page.keyboard.press('s');
      await until(async () => (await mapBts(page, mapId)).visible === 'none', 'the stations hidden');
      await page.keyboard.press('s');
      await until(async () => Array.isArray((await mapBts(page, mapId)).visible), 'the stations back');
      assert.deepEqual((await mapBts(page, mapId)).visible, [ids[0], ids[2]]);
      await page.keyboard.press('s');
      await until(async () => (await mapBts(page, mapId)).visible === 'none', 'the stations hidden again');
      assert.equal(await page.evaluate((id) => window.__stationsHarness.mapsStore.getState().canUndo(id), mapId), false);
      await page.evaluate(async () => {
        const h = window.__stationsHarness;
        await h.mapsStore.getState().flush();
        await h.btsStore.getState().flush();
      });
      await page.reload();
      await storesReady(page);
      await page.evaluate((mapId) => window.__stationsHarness.activeDocumentStore.getState().openMap(mapId), mapId);
      await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
      await page.mouse.click(700, 500);
      await page.keyboard.press('s');
      await until(async () => (await mapBts(page, mapId)).visible === 'all', 'every station shown');
    });
  });
});

describe('screenshots', () => {
  for (const theme of ['pd', 'crime']) {
    it(`the station section, the editor, the flyout and the bubble (${theme})`, async () => {
      await app.withPage({ theme, beforeLoad: routeTiles }, async (page) => {
        await storesReady(page);
        await seedStations(page, [
          station('a', 'BTS Północ', -350, 950, { radius: 420, color: '#e67e22' }),
          station('b', 'BTS Port', 450, 1050, { radius: 300, color: '#1e88e5' }),
          station('c', '', 100, 600, { radius: 250, color: '#43a047' }),
        ]);
        const mapId = await openMap(page, { visible: ['a', 'b'] });
        await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();

        await page.getByRole('button', { name: 'Stacje BTS na mapie' }).click();
        const flyout = page.getByRole('group', { name: 'Stacje BTS na tej mapie' });
        await flyout.getByLabel('Kolor stacji BTS Port na tej mapie').evaluate((input) => {
          const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
          set.call(input, '#d81b60');
          input.dispatchEvent(new Event('input', { bubbles: true }));
        });
        await flyout.getByRole('button', { name: 'Przywróć kolor stacji BTS Port' }).waitFor();
        assert.deepEqual(await mapBts(page, mapId), { visible: ['a', 'b'], colors: { b: '#d81b60' } });
        await page.screenshot({ path: join(shots, `flyout-${theme}.png`) });
        await page.getByRole('button', { name: 'Stacje BTS na mapie' }).click();

        await clickStation(page, mapId, 'a');
        const bubble = page.getByRole('group', { name: 'Stacja BTS BTS Północ' });
        await bubble.getByText('Promień: 420').waitFor();
        await page.screenshot({ path: join(shots, `bubble-${theme}.png`) });
        await page.keyboard.press('Escape');
        await bubble.waitFor({ state: 'detached' });

        await clickStation(page, mapId, 'a');
        await bubble.getByRole('button', { name: 'Edytuj w Ustawieniach → Ustaw BTS' }).click();
        const editor = page.getByRole('dialog', { name: 'Ustaw BTS' });
        await editor.waitFor();
        await editor.getByRole('button', { name: 'Gotowe' }).click();
        const settings = page.getByRole('dialog', { name: 'Ustawienia' });
        await settings.getByText('Stacji BTS: 3.', { exact: false }).waitFor();
        await settings.screenshot({ path: join(shots, `settings-${theme}.png`) });

        await settings.getByRole('region', { name: 'Ustaw BTS' }).getByRole('button', { name: 'Ustaw BTS' }).click();
        await editor.locator('[data-testid="bts-canvas"] canvas').first().waitFor();
        await chooseInList(editor, 'BTS Północ');
        await page.evaluate(() => document.activeElement?.blur());
        await page.screenshot({ path: join(shots, `editor-${theme}.png`) });
      });
    });
  }
});
