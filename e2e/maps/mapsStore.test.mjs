// Maps in Chromium on the application root: "Nowa mapa" and the `map.new`
// command open a map in a tab that the palette finds; deleting it from its
// row closes it, brings back the case's board and drops its links; maps and
// stations changed through their stores reach IndexedDB after the save delay
// and survive a reload.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { readTable } from '../support/localDatabase.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-maps-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

const activeTab = (page) => page.locator('.tab.active .tab-name');

async function createCase(page, name) {
  await page.getByRole('button', { name: 'Otwórz Quovra (1)' }).click();
  await page.getByRole('button', { name: '+ Nowe quovra' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nowe quovra' });
  await dialog.getByLabel('Nazwa quovr').fill(name);
  await dialog.getByLabel('Nazwa quovr').press('Enter');
  await dialog.waitFor({ state: 'detached' });
}

async function choose(row, label) {
  await row.getByRole('button', { name: 'Opcje' }).click();
  await row.page().getByRole('menuitem', { name: label, exact: true }).click();
}

async function openDrawer(page) {
  if (await page.locator('aside.drawer .cases-drawer').count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await page.locator('aside.drawer .cases-drawer').waitFor();
}

describe('maps in the application', () => {
  it('opens new maps in a tab, finds them in the palette, and deleting one from its row closes it and drops its links', async () => {
    await app.withPage({}, async (page) => {
      await createCase(page, 'Sprawa Kowalskiego');
      await page.waitForFunction(() => document.querySelector('.tab.active .tab-name')?.textContent === 'Tablica główna');
      const boardId = await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().activeBoardId);

      await openDrawer(page);
      await choose(page.locator('.case-row'), 'Nowa mapa');
      await page.locator('section.map-editor[aria-label="Edytor mapy"]').waitFor();
      assert.equal(await activeTab(page).textContent(), 'Mapa');

      await page.evaluate(() => window.__mapsHarness.runCommand('map.new'));
      await page.waitForFunction(() => Object.keys(window.__mapsHarness.mapsStore.getState().maps).length === 2);
      const [firstId, secondId] = await page.evaluate(() =>
        Object.values(window.__mapsHarness.mapsStore.getState().maps)
          .sort((a, b) => a.createdAt - b.createdAt || 0)
          .map((map) => map.id),
      );
      await page.waitForFunction(() => document.querySelector('.tab.active .tab-name')?.textContent === 'Mapa');

      await page.getByRole('button', { name: 'Szukaj' }).click();
      const palette = page.getByRole('dialog', { name: 'Szukaj' });
      await palette.getByRole('combobox').fill('mapa');
      await palette.getByText('Mapa · Sprawa Kowalskiego').first().waitFor();
      await page.keyboard.press('Escape');
      await palette.waitFor({ state: 'detached' });

      // A link between a shape of the open map and an element of the board.
      const openId = await page.evaluate(
        ({ boardId }) => {
          const { mapsStore, linksStore, workspaceStore } = window.__mapsHarness;
          const open = window.__mapsHarness.openDoc().id;
          const caseId = workspaceStore.getState().boards[boardId].caseId;
          linksStore.setState({
            links: {
              l1: {
                id: 'l1',
                caseId,
                a: { type: 'mapShape', docId: open, itemId: 's1' },
                b: { type: 'boardElement', docId: boardId, itemId: 'e1' },
                note: '',
                createdAt: Date.now(),
              },
            },
          });
          return open;
        },
        { boardId },
      );
      assert.ok([firstId, secondId].includes(openId));

      await openDrawer(page);
      const row = page.locator('.map-row.active');
      await choose(row, 'Usuń');
      await page.getByRole('dialog', { name: 'Potwierdzenie' }).getByRole('button', { name: 'Usuń' }).click();
      await page.waitForFunction(
        (id) => !Object.prototype.hasOwnProperty.call(window.__mapsHarness.mapsStore.getState().maps, id),
        openId,
      );
      await page.waitForFunction(() => document.querySelector('.tab.active .tab-name')?.textContent === 'Tablica główna');
      assert.equal(await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().activeBoardId), boardId);
      await page.waitForFunction(() => Object.keys(window.__mapsHarness.linksStore.getState().links).length === 0);
      const tabNames = await page.locator('.tab .tab-name').allTextContents();
      assert.equal(tabNames.filter((name) => name === 'Mapa').length <= 1, true);
      await until(async () => !(await readTable(page, 'maps')).some((map) => map.id === openId), 'the map row to go');
    });
  });

  it('writes maps and stations about 500 ms after a change and reads them back after a reload', () =>
    app.withPage({}, async (page, errors) => {
      const { mapId, stationId, createdAt, mapsAtOnce, settingsAtOnce } = await page.evaluate(async () => {
        const database = await new Promise((opened, failed) => {
          const request = indexedDB.open('quovrant');
          request.onsuccess = () => opened(request.result);
          request.onerror = () => failed(request.error);
        });
        const { workspaceStore, mapsStore, btsStore } = window.__mapsHarness;
        const caseId = workspaceStore.getState().createCase('Napad');
        const mapId = mapsStore.getState().createMap(caseId, 'Plan miasta');
        mapsStore.getState().changeMap(mapId, (map) => ({
          ...map,
          shapes: [{ id: 's1', kind: 'marker', color: '#e53935', point: { x: 10, y: 20 }, label: 'Kryjówka', icon: 'pin' }],
        }));
        const stationId = btsStore.getState().addStation({ x: 100, y: 200 }, { name: 'Wieża', radius: 650 });
        const createdAt = performance.now();
        // Read in the same task as the edits: before any write the save queues can start.
        const tx = database.transaction(['maps', 'settings'], 'readonly');
        const maps = tx.objectStore('maps').getAll();
        const settings = tx.objectStore('settings').get('bts');
        await new Promise((done) => (tx.oncomplete = done));
        database.close();
        return { mapId, stationId, createdAt, mapsAtOnce: maps.result, settingsAtOnce: settings.result ?? null };
      });
      assert.deepEqual(mapsAtOnce, []);
      assert.equal(settingsAtOnce, null);

      await until(async () => {
        const maps = await readTable(page, 'maps');
        const settings = await readTable(page, 'settings');
        return maps.length === 1 && settings.some((record) => record.key === 'bts');
      }, 'the map and the stations to be written');
      const savedAfter = (await page.evaluate(() => performance.now())) - createdAt;
      assert.ok(savedAfter >= 450, `saved after ${savedAfter} ms`);
      const [stored] = await readTable(page, 'maps');
      assert.equal(stored.id, mapId);
      assert.deepEqual(stored.shapes.map((shape) => shape.label), ['Kryjówka']);

      await page.reload();
      await page.locator('.app-shell').waitFor();
      const reloaded = await page.evaluate(() => {
        const { mapsStore, btsStore } = window.__mapsHarness;
        return { maps: mapsStore.getState().maps, stations: btsStore.getState().stations };
      });
      assert.equal(reloaded.maps[mapId].name, 'Plan miasta');
      assert.deepEqual(reloaded.maps[mapId].shapes[0].point, { x: 10, y: 20 });
      assert.deepEqual(
        reloaded.stations.map((s) => [s.id, s.name, s.radius]),
        [[stationId, 'Wieża', 650]],
      );
      assert.deepEqual(errors.map(String), []);
    }));
});
