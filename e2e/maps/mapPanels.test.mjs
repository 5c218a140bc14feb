// The map editor's panels in Chromium on seeded maps, counting the map's
// undo steps: the settings panel and its closing rules, the shape properties,
// the place panel of an area and the snippet menu; screenshots in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import {
  withTiles, until, openMap, mapOf, editor, depth, worldAt, place, setEditor, setTool, drag, editorScrolls,
} from './mapEditorSupport.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('mapPanels');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-map-panels-', ready: '.app-shell', reuse: true });
});

after(async () => {
  await app?.close();
});

const settings = (page) => page.getByRole('region', { name: 'Ustawienia mapy' });
const settingsButton = (page) => page.getByRole('button', { name: 'Ustawienia mapy' });

describe('the map settings panel', () => {
  it('switches to "select" on opening and closes for another tool, the station flyout or a pending pin', async () => {
    await withTiles(app, {}, async (page) => {
      await openMap(page);
      const closers = [
        ['another tool', (page) => setTool(page, 'brush')],
        ['the station flyout', (page) => page.evaluate(() => window.__mapsHarness.mapEditorStore.getState().setBtsPanel(true))],
        ['a pending pin', (page) => setEditor(page, { pinPlaceId: 'waiting' })],
      ];
      for (const [what, close] of closers) {
        await setEditor(page, { tool: 'line', btsPanel: false, pinPlaceId: null });
        await settingsButton(page).click();
        await settings(page).waitFor();
        assert.equal((await editor(page)).tool, 'select', 'opening takes the tool "select"');
        assert.equal(await settingsButton(page).getAttribute('aria-expanded'), 'true');
        await close(page);
        await settings(page).waitFor({ state: 'detached' });
        assert.equal(await settingsButton(page).getAttribute('aria-expanded'), 'false', what);
      }
      await setEditor(page, { tool: 'select', btsPanel: false, pinPlaceId: null });
      await settingsButton(page).click();
      await settingsButton(page).click();
      await settings(page).waitFor({ state: 'detached' });
    });
  });

  it('resets the style and centres the view on a new basemap, and undo keeps the view only inside the world', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { style: 'satellite' });
      await settingsButton(page).click();
      const basemap = settings(page).getByRole('combobox', { name: 'Podkład' });
      const styleField = settings(page).getByRole('combobox', { name: 'Styl' });
      assert.equal(await styleField.inputValue(), 'satellite');
      await basemap.selectOption('cayo');
      const cayo = await page.evaluate(() => window.__mapsHarness.basemaps().cayo.world);
      let map = await mapOf(page, mapId);
      assert.equal(map.basemap, 'cayo');
      assert.equal(map.style, '');
      assert.deepEqual(map.view, { center: { x: (cayo.minX + cayo.maxX) / 2, y: (cayo.minY + cayo.maxY) / 2 }, zoom: 0 });
      assert.ok(await styleField.isDisabled(), 'a basemap without styles shows the grid only');
      assert.deepEqual(await styleField.locator('option').allTextContents(), ['Siatka']);
      assert.equal(await depth(page, mapId), 1);

      // The centre of the island lies outside the main world: undo centres the view anew.
      await page.evaluate((id) => window.__mapsHarness.mapsStore.getState().undo(id), mapId);
      const main = await page.evaluate(() => window.__mapsHarness.basemaps().main.world);
      await until(async () => (await mapOf(page, mapId)).view.center.y === (main.minY + main.maxY) / 2, 'the view back in the world');
      map = await mapOf(page, mapId);
      assert.equal(map.basemap, 'main');
      assert.equal(map.style, 'satellite');
      assert.equal(await styleField.inputValue(), 'satellite');

      await basemap.selectOption('cayo');
      const shared = { center: { x: 4000, y: -4150 }, zoom: 1 };
      await page.evaluate(({ id, view }) => window.__mapsHarness.mapsStore.getState().setMapView(id, view), { id: mapId, view: shared });
      await page.evaluate((id) => window.__mapsHarness.mapsStore.getState().undo(id), mapId);
      await until(async () => (await mapOf(page, mapId)).basemap === 'main', 'the undo');
      await page.locator('[data-testid="map-canvas"] canvas').first().waitFor();
      assert.deepEqual((await mapOf(page, mapId)).view, shared, 'a view inside the restored world stays');
    });
  });

  it('stores a changed, non-blank name only, restores the shown one on Escape and shows the scales with a comma', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page);
      await settingsButton(page).click();
      const name = settings(page).getByRole('textbox', { name: 'Nazwa' });
      const before = (await mapOf(page, mapId)).updatedAt;
      for (const typed of ['   ', 'Mapa testowa']) {
        await name.fill(typed);
        await name.press('Enter');
        assert.equal((await mapOf(page, mapId)).name, 'Mapa testowa');
        assert.equal((await mapOf(page, mapId)).updatedAt, before, `"${typed}" is not stored`);
      }
      await name.fill('Inna');
      await name.press('Escape');
      assert.equal(await name.inputValue(), 'Mapa testowa', 'Escape restores the shown name');
      assert.ok(await settings(page).isVisible(), 'the field takes its own Escape');
      await name.fill('  Port  ');
      await name.blur();
      assert.equal((await mapOf(page, mapId)).name, 'Port');
      assert.equal(await page.locator('.map-editor-name').textContent(), 'Port');
      assert.equal(await depth(page, mapId), 0, 'a rename is no undo step');

      await settings(page).getByText('Rozmiar pinezek miejsc: ×1,0').waitFor();
      await settings(page).getByRole('slider', { name: /Rozmiar podpisów/ }).fill('2.5');
      assert.equal((await mapOf(page, mapId)).placeLabelScale, 2.5);
      await settings(page).getByText('Rozmiar podpisów: ×2,5').waitFor();
      await settings(page).getByRole('checkbox', { name: 'Pokaż pinezki miejsc' }).uncheck();
      assert.equal((await mapOf(page, mapId)).showPlaces, false);
      assert.equal(await depth(page, mapId), 0);
      await settings(page).getByRole('button', { name: 'Zamknij' }).click();
      await settings(page).waitFor({ state: 'detached' });
    });
  });
});

const TEXT = { id: 't1', kind: 'text', color: '#212121', text: 'Napis', size: 20, point: { x: 0, y: 1000 } };
const LINE = { id: 'l1', kind: 'line', color: '#1e88e5', width: 4, arrow: false, points: [{ x: -300, y: 800 }, { x: -50, y: 850 }] };
const shapePanel = (page) => page.getByRole('region', { name: 'Właściwości kształtu' });
const handleShown = (page) => page.evaluate(() => window.Konva.stages.some((s) => s.find('.map-size-handle').length > 0));

describe('the shape properties', () => {
  it('takes a text size only within 4..256, rounded, and edits a text as one step per run', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { shapes: [TEXT, LINE] });
      await setEditor(page, { selection: ['t1'] });
      const size = shapePanel(page).getByRole('spinbutton', { name: 'Rozmiar tekstu' });
      const sizeOf = async () => (await mapOf(page, mapId)).shapes[0].size;
      for (const typed of ['3', '257', '']) {
        await size.fill(typed);
        assert.equal(await sizeOf(), 20, `"${typed}" is ignored`);
      }
      await size.fill('12.6');
      assert.equal(await sizeOf(), 13);
      await size.blur();
      assert.equal(await size.inputValue(), '13');
      assert.equal(await depth(page, mapId), 1);

      const text = shapePanel(page).getByRole('textbox', { name: 'Tekst' });
      await text.click();
      await text.press('End');
      await text.pressSequentially(' nad wodą');
      await text.blur();
      assert.equal((await mapOf(page, mapId)).shapes[0].text, 'Napis nad wodą');
      assert.equal(await depth(page, mapId), 2, 'typing is one step');

      await shapePanel(page).getByRole('button', { name: 'Kolor #43a047' }).click();
      assert.equal((await mapOf(page, mapId)).shapes[0].color, '#43a047');
      assert.equal(await depth(page, mapId), 3);
      await page.screenshot({ path: join(shots, 'shape-properties-pd.png') });

      await setEditor(page, { selection: ['l1'] });
      await shapePanel(page).getByRole('checkbox', { name: 'Strzałka' }).check();
      await shapePanel(page).getByRole('button', { name: 'Grubość 8' }).click();
      const line = (await mapOf(page, mapId)).shapes[1];
      assert.deepEqual([line.arrow, line.width], [true, 8]);
      await shapePanel(page).getByRole('button', { name: 'Usuń' }).click();
      assert.deepEqual((await mapOf(page, mapId)).shapes.map((s) => s.id), ['t1']);
      await shapePanel(page).waitFor({ state: 'detached' });
      assert.equal(await depth(page, mapId), 6);

      await setEditor(page, { selection: ['t1', 'place:x'] });
      assert.equal(await shapePanel(page).count(), 0, 'two items give no panel');
    });
  });

  it('hides the size handle while the text is edited, under the filter and with two items selected', async () => {
    await withTiles(app, {}, async (page) => {
      await openMap(page, { shapes: [TEXT, LINE] });
      await setEditor(page, { selection: ['t1'] });
      await until(() => handleShown(page), 'the size handle');
      for (const [what, patch] of [
        ['while the text is edited', { editingId: 't1' }],
        ['under the filter', { visibleIds: ['l1'] }],
        ['with two items selected', { selection: ['t1', 'l1'] }],
      ]) {
        await setEditor(page, patch);
        await until(async () => !(await handleShown(page)), `no handle ${what}`);
        await setEditor(page, { editingId: null, visibleIds: null, selection: ['t1'] });
        await until(() => handleShown(page), `the handle back after ${what}`);
      }
    });
  });
});

const snippetMenu = (page) => page.getByRole('group', { name: 'Wycinek mapy' });

/** The snippet whose screen rectangle runs between two canvas points. */
async function seedSnippet(page, mapId, from, to) {
  const box = await page.locator('[data-testid="map-canvas"]').boundingBox();
  const a = await worldAt(page, mapId, { x: box.x + from.x, y: box.y + from.y });
  const b = await worldAt(page, mapId, { x: box.x + to.x, y: box.y + to.y });
  await setEditor(page, { snippet: { a, b } });
  await snippetMenu(page).waitFor();
}

async function menuSpot(page) {
  const canvas = await page.locator('[data-testid="map-canvas"]').boundingBox();
  const menu = await snippetMenu(page).boundingBox();
  return { x: Math.round(menu.x - canvas.x), y: Math.round(menu.y - canvas.y) };
}

/** The page box of the stored snippet's dashed rectangle as the stage draws it. */
const snippetRectBox = (page) =>
  page.evaluate(() => {
    const stage = window.Konva.stages.find((s) => s.findOne('.map-snippet-rect'));
    const node = stage?.findOne('.map-snippet-rect');
    if (!node) return null;
    const c = stage.container().getBoundingClientRect();
    return { x: c.left + node.x(), y: c.top + node.y(), width: node.width(), height: node.height() };
  });

const inside = (inner, outer) =>
  inner.x >= outer.x - 0.5 &&
  inner.y >= outer.y - 0.5 &&
  inner.x + inner.width <= outer.x + outer.width + 0.5 &&
  inner.y + inner.height <= outer.y + outer.height + 0.5;

describe('the snippet menu', () => {
  it('stays on the canvas at its right and bottom edges and keeps its Escape from the global keys', async () => {
    await withTiles(app, { viewport: { width: 648, height: 436 } }, async (page) => {
      const mapId = await openMap(page);
      const size = await page.locator('[data-testid="map-canvas"]').evaluate((node) => [node.clientWidth, node.clientHeight]);
      assert.deepEqual(size, [600, 400]);
      await seedSnippet(page, mapId, { x: 300, y: 100 }, { x: 598, y: 300 });
      assert.equal((await menuSpot(page)).x, 380, 'at the right edge x is the width less 220');
      await seedSnippet(page, mapId, { x: 50, y: 350 }, { x: 150, y: 398 });
      const low = await menuSpot(page);
      assert.ok(low.y <= 200, String(low.y));
      assert.equal(low.x, 158, 'beside the rectangle');
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Wycinek mapy', 'the menu takes the focus');

      const draft = [{ x: 0, y: 1000 }];
      await setEditor(page, { areaDraft: draft });
      await page.keyboard.press('Escape');
      await snippetMenu(page).waitFor({ state: 'detached' });
      const state = await editor(page);
      assert.equal(state.snippet, null);
      assert.deepEqual(state.areaDraft, draft, 'the global Escape did not run');

      await seedSnippet(page, mapId, { x: 50, y: 50 }, { x: 150, y: 150 });
      await snippetMenu(page).getByRole('button', { name: 'Anuluj' }).click();
      await snippetMenu(page).waitFor({ state: 'detached' });
    });
  });

  for (const viewport of [{ width: 1280, height: 800 }, { width: 1440, height: 900 }]) {
    it(`opens inside the canvas and scrolls nothing for snippets dragged at its edges (${viewport.width} × ${viewport.height})`, async () => {
      await withTiles(app, { viewport }, async (page) => {
        await openMap(page);
        await setTool(page, 'snippet');
        const canvas = await page.locator('[data-testid="map-canvas"]').boundingBox();
        const right = canvas.x + canvas.width;
        const bottom = canvas.y + canvas.height;
        for (const [where, from, to] of [
          ['at the bottom', { x: canvas.x + 300, y: bottom - 120 }, { x: canvas.x + 500, y: bottom - 10 }],
          ['at the right edge', { x: right - 200, y: canvas.y + 150 }, { x: right - 10, y: canvas.y + 300 }],
          ['in the bottom right corner', { x: right - 150, y: bottom - 90 }, { x: right - 5, y: bottom - 5 }],
        ]) {
          await drag(page, from, to);
          await snippetMenu(page).waitFor();
          await until(
            () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') === 'Wycinek mapy'),
            `the menu focused ${where}`,
          );
          assert.deepEqual(await editorScrolls(page), [], `nothing scrolled ${where}`);
          const shown = await page.locator('[data-testid="map-canvas"]').boundingBox();
          assert.deepEqual(shown, canvas, `the canvas stays ${where}`);
          const menu = await snippetMenu(page).boundingBox();
          assert.ok(inside(menu, shown), `the menu inside the canvas ${where}: ${JSON.stringify({ menu, shown })}`);
          const rect = await snippetRectBox(page);
          const dragged = { x: from.x, y: from.y, width: to.x - from.x, height: to.y - from.y };
          assert.ok(
            rect && Object.keys(dragged).every((key) => Math.abs(rect[key] - dragged[key]) <= 1),
            `the rectangle where it was dragged ${where}: ${JSON.stringify({ rect, dragged })}`,
          );
          if (where === 'at the bottom') {
            await page.screenshot({ path: join(shots, `snippet-bottom-${viewport.width}x${viewport.height}.png`) });
          }
          await page.keyboard.press('Escape');
          await snippetMenu(page).waitFor({ state: 'detached' });
        }
      });
    });
  }

  it('lists the case\'s boards by name and puts the snippet at the chosen board\'s visible centre, the map kept open', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page);
      await seedSnippet(page, mapId, { x: 200, y: 200 }, { x: 400, y: 300 });
      await snippetMenu(page).getByRole('button', { name: 'Wstaw na tablicę…' }).click();
      await snippetMenu(page).getByText('Brak tablic w tych quovrach.').waitFor();
      await snippetMenu(page).getByRole('button', { name: 'Wstecz' }).click();
      await snippetMenu(page).getByRole('button', { name: 'Pobierz PNG' }).waitFor();

      const boards = await page.evaluate((mapId) => {
        const h = window.__mapsHarness;
        const ws = h.workspaceStore.getState();
        const caseId = h.mapsStore.getState().maps[mapId].caseId;
        const ids = {};
        for (const [name, viewport] of [
          ['Żuraw', { x: 0, y: 0, scale: 1 }],
          ['Akta', { x: 0, y: 0, scale: 1 }],
          ['Łódź', { x: -1000, y: -500, scale: 2 }],
        ]) {
          ids[name] = ws.createBoard(caseId, name);
          h.workspaceStore.getState().changeBoard((board) => ({ ...board, viewport }), { boardId: ids[name], record: false });
        }
        ws.createBoard(ws.createCase('Inna sprawa'), 'Obca');
        // One board opened before, the others never.
        h.workspaceStore.getState().openBoard(ids['Akta']);
        h.activeDocumentStore.getState().openMap(mapId);
        return ids;
      }, mapId);
      await seedSnippet(page, mapId, { x: 200, y: 200 }, { x: 400, y: 300 });
      await snippetMenu(page).getByRole('button', { name: 'Wstaw na tablicę…' }).click();
      const list = snippetMenu(page).getByRole('list', { name: 'Wybierz tablicę' });
      assert.deepEqual(await list.getByRole('button').allTextContents(), ['Akta', 'Łódź', 'Żuraw']);

      const centreOf = async (name) =>
        page.evaluate((id) => {
          const [element] = window.__mapsHarness.workspaceStore.getState().boards[id].elements;
          return { x: element.x + element.width / 2, y: element.y + element.height / 2, mapId: element.mapId };
        }, boards[name]);
      await list.getByRole('button', { name: 'Akta' }).click();
      await page.getByText('Wstawiono wycinek na „Akta”.').waitFor();
      await snippetMenu(page).waitFor({ state: 'detached' });
      const half = await centreOf('Akta');
      assert.equal(half.mapId, mapId);

      await seedSnippet(page, mapId, { x: 200, y: 200 }, { x: 400, y: 300 });
      await snippetMenu(page).getByRole('button', { name: 'Wstaw na tablicę…' }).click();
      await list.getByRole('button', { name: 'Łódź' }).click();
      const far = await centreOf('Łódź');
      assert.ok(Math.abs(far.x - (half.x + 1000) / 2) <= 0.5 && Math.abs(far.y - (half.y + 500) / 2) <= 0.5, JSON.stringify({ half, far }));
      assert.equal(await page.evaluate(() => window.__mapsHarness.openDoc()?.kind), 'map', 'the map stays open');
      assert.equal(await page.evaluate((id) => window.__mapsHarness.workspaceStore.getState().boards[id].elements.length, boards['Żuraw']), 0);
      await page.screenshot({ path: join(shots, 'snippet-inserted-pd.png') });
    });
  });
});

const AREA = [{ x: -200, y: 1200 }, { x: 200, y: 1200 }, { x: 0, y: 800 }];
const placePanel = (page) => page.getByRole('region', { name: 'Właściwości miejsca' });

/** A map listing the area place "pa", opened with the place selected. */
async function openAreaPlace(page) {
  await page.evaluate((area) => {
    window.__mapsHarness.placesStore.getState().createPlace({
      id: 'pa',
      name: 'Plac Targowy',
      category: 'teren',
      location: { basemap: 'main', point: { x: 0, y: 1067 }, area, areaOpacity: 0.3, areaColor: '#1e88e5' },
    });
  }, AREA);
  const mapId = await openMap(page, { placeIds: ['pa'] });
  await setEditor(page, { selection: ['place:pa'] });
  await placePanel(page).waitFor();
  return mapId;
}

describe('the place panel of an area', () => {
  it('drags the opacity from 0.3 to 0.6 as one step and takes the location off as one step of its own', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openAreaPlace(page);
      const slider = placePanel(page).getByRole('slider', { name: 'Przezroczystość' });
      await slider.scrollIntoViewIfNeeded();
      const box = await slider.boundingBox();
      // The thumb's centre runs from half a thumb in from one end to half a thumb in from the other.
      const thumb = box.height;
      const xOf = (value) => box.x + thumb / 2 + ((value - 0.1) / 0.7) * (box.width - thumb);
      const y = box.y + box.height / 2;
      await page.mouse.move(xOf(0.3), y);
      await page.mouse.down();
      await page.mouse.move(xOf(0.6), y, { steps: 10 });
      await page.mouse.up();
      const opacity = (await place(page, 'pa')).location.areaOpacity;
      assert.ok(Math.abs(opacity - 0.6) < 0.026, String(opacity));
      assert.equal(await depth(page, mapId), 1, 'the drag is one step');
      await placePanel(page).getByRole('button', { name: 'Kolor #e53935' }).click();
      assert.equal((await place(page, 'pa')).location.areaColor, '#e53935');
      assert.equal(await depth(page, mapId), 2);

      const unlocate = page.getByRole('button', { name: 'Usuń lokalizację' });
      assert.equal(await unlocate.count(), 1, 'the form inside shows no button of its own');
      await unlocate.click();
      assert.equal((await place(page, 'pa')).location, null);
      assert.equal(await depth(page, mapId), 3);
      await page.evaluate((id) => window.__mapsHarness.mapsStore.getState().undo(id), mapId);
      assert.equal((await place(page, 'pa')).location.areaColor, '#e53935', 'undo on the map brings the location back');
    });
  });

  it('deletes the place after its question as a map step that undo takes back, and hides it on this map', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openAreaPlace(page);
      await placePanel(page).getByRole('button', { name: 'Usuń miejsce' }).click();
      const dialog = page.getByRole('dialog', { name: 'Potwierdzenie' });
      await dialog.getByText('Usunąć miejsce „Plac Targowy” z kartoteki? Zniknie ze wszystkich map.').waitFor();
      await dialog.getByRole('button', { name: 'Anuluj' }).click();
      assert.notEqual(await place(page, 'pa'), null, '"Anuluj" keeps it');
      await placePanel(page).getByRole('button', { name: 'Usuń miejsce' }).click();
      await dialog.getByRole('button', { name: 'Usuń' }).click();
      await until(async () => (await place(page, 'pa')) === null, 'the deletion');
      assert.deepEqual((await editor(page)).selection, []);
      assert.equal(await depth(page, mapId), 1);
      await page.evaluate((id) => window.__mapsHarness.mapsStore.getState().undo(id), mapId);
      assert.equal((await place(page, 'pa'))?.name, 'Plac Targowy', 'undo on the map brings the place back');

      await setEditor(page, { selection: ['place:pa'] });
      await placePanel(page).getByRole('button', { name: 'Ukryj na tej mapie' }).click();
      assert.deepEqual((await mapOf(page, mapId)).placeIds, []);
      assert.notEqual(await place(page, 'pa'), null, 'the place stays in the records');
      assert.deepEqual((await editor(page)).selection, []);
      await page.evaluate((id) => window.__mapsHarness.mapsStore.getState().undo(id), mapId);
      assert.deepEqual((await mapOf(page, mapId)).placeIds, ['pa'], 'hiding is a map step');
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows the editor with its panels (${theme})`, async () => {
      await withTiles(app, { theme }, async (page) => {
        await openAreaPlace(page);
        await page.screenshot({ path: join(shots, `place-panel-${theme}.png`) });
        await setEditor(page, { selection: [] });
        await settingsButton(page).click();
        await settings(page).waitFor();
        const mapId = await page.evaluate(() => window.__mapsHarness.openDoc().id);
        await seedSnippet(page, mapId, { x: 500, y: 300 }, { x: 700, y: 450 });
        await page.screenshot({ path: join(shots, `settings-snippet-${theme}.png`) });
      });
    });
  }
});
