// Map windows on a board in Chromium, with data put in through the stores:
// a window onto a map with tiles, shapes, pins, an area place and stations in
// both themes, the grid of a basemap without tiles, a window of another case's
// map; the map insert dialog from the key P, the toolbox and the canvas menu;
// the wheel and the arrow keys on the selected window; its properties.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser, until } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { withTiledMapsPage } from '../support/mapsHarnessPage.mjs';
import { tilesAsked } from '../support/tilePictures.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('mapWindows');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, '../maps/harness/harness.tsx'), {
    prefix: 'morvenna-map-windows-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page that has the stand-in tiles from its first load on, its places, maps, stations and boards loaded. */
function withTiles(options, run) {
  return withTiledMapsPage(app, options, ['placesStore', 'mapsStore', 'btsStore', 'workspaceStore'], run);
}

const rich = {
  basemap: 'main',
  style: '',
  view: { center: { x: 0, y: 1000 }, zoom: 2 },
  bts: { visible: 'all' },
  placeIds: ['pa', 'pb', 'pc', 'pz'],
  shapes: [
    { id: 'area1', kind: 'area', color: '#8e24aa', opacity: 0.3, points: [{ x: -400, y: 1300 }, { x: -100, y: 1400 }, { x: -150, y: 1150 }, { x: -450, y: 1100 }] },
    { id: 'free1', kind: 'freehand', color: '#e53935', width: 4, points: [{ x: 100, y: 900 }, { x: 150, y: 950 }, { x: 220, y: 930 }, { x: 260, y: 990 }] },
    { id: 'line1', kind: 'line', color: '#1e88e5', width: 4, arrow: true, points: [{ x: -300, y: 800 }, { x: -50, y: 850 }] },
    { id: 'mark1', kind: 'marker', color: '#fdd835', label: 'Spotkanie', icon: 'car', point: { x: 50, y: 1150 } },
    { id: 'text1', kind: 'text', color: '#212121', text: 'Tu był\nświadek', size: 18, point: { x: 200, y: 1250 } },
  ],
};

/**
 * A case with the rich map "Miasto", a cayo map "Wyspa" and an empty board;
 * another case with the map "Obca". The board is opened; `windows` are
 * {mapKey, x, y, width, height, view} put on it.
 */
async function seedBoard(page, windows = []) {
  return page.evaluate(
    ({ rich, windows }) => {
      const h = window.__mapsHarness;
      const places = h.placesStore.getState();
      places.createPlace({ id: 'pa', name: 'Warsztat Beni', category: 'biznes', location: { basemap: 'main', point: { x: -200, y: 1000 } } });
      places.createPlace({ id: 'pb', name: 'Dom Kowalskich', category: 'dom', location: { basemap: 'main', point: { x: -195, y: 1003 } } });
      places.createPlace({ id: 'pc', name: 'Molo', category: 'spot', location: { basemap: 'main', point: { x: 300, y: 1100 } } });
      places.createPlace({
        id: 'pz',
        name: 'Park',
        category: 'teren',
        location: {
          basemap: 'main',
          point: { x: 350, y: 800 },
          area: [{ x: 300, y: 750 }, { x: 450, y: 760 }, { x: 420, y: 880 }, { x: 310, y: 860 }],
          areaColor: '#27ae60',
          areaOpacity: 0.3,
        },
      });
      const bts = h.btsStore.getState();
      bts.addStation({ x: -350, y: 950 }, { name: 'BTS Północ', radius: 120, color: '#e67e22' });
      bts.addStation({ x: 150, y: 1050 }, { name: 'BTS Port', radius: 80, color: '#1e88e5' });
      const ws = h.workspaceStore.getState();
      const caseId = ws.createCase('Sprawa okien');
      const otherCase = ws.createCase('Inna sprawa');
      const maps = h.mapsStore.getState();
      const ids = { main: maps.createMap(caseId, 'Miasto'), cayo: maps.createMap(caseId, 'Wyspa'), foreign: maps.createMap(otherCase, 'Obca') };
      maps.changeMap(ids.main, (map) => ({ ...map, ...rich }), { record: false });
      maps.changeMap(ids.cayo, (map) => ({ ...map, basemap: 'cayo', style: '', view: { center: { x: 4650, y: -5200 }, zoom: -1 } }), { record: false });
      const boardId = h.workspaceStore.getState().createBoard(caseId, 'Tablica');
      h.workspaceStore.getState().openBoard(boardId);
      const elements = windows.map((w, z) => ({
        id: `w-${w.mapKey}`,
        kind: 'mapWindow',
        mapId: ids[w.mapKey],
        view: w.view,
        x: w.x,
        y: w.y,
        width: w.width ?? 480,
        height: w.height ?? 360,
        rotation: 0,
        z,
        createdAt: 1,
        updatedAt: 1,
      }));
      h.workspaceStore.getState().changeBoard((board) => ({ ...board, elements, viewport: { x: 0, y: 0, scale: 1 } }), { record: false });
      return { caseId, boardId, ids };
    },
    { rich, windows },
  );
}

/** Counts the nodes of that name inside the map windows' areas of the board. */
async function countInWindow(page, windowId, name) {
  return page.evaluate(
    ({ windowId, name }) => {
      const stage = window.Konva.stages.find((s) => s.findOne('.map-window-area'));
      const group = stage?.find((node) => node.id() === windowId)[0];
      return group ? group.find(`.${name}`).length : -1;
    },
    { windowId, name },
  );
}

const boardWindows = [
  { mapKey: 'main', x: 140, y: 40, view: { center: { x: 0, y: 1050 }, zoom: 2.3 } },
  { mapKey: 'cayo', x: 660, y: 40, width: 360, height: 280, view: { center: { x: 4650, y: -5200 }, zoom: -1 } },
  { mapKey: 'foreign', x: 660, y: 360, width: 300, height: 200, view: { center: { x: 0, y: 0 }, zoom: 0 } },
];

describe('map windows on a board', () => {
  for (const theme of ['pd', 'crime']) {
    it(`draw tiles, shapes, pins, an area place and stations; the grid of cayo; "Brak mapy" for another case (${theme})`, async () => {
      await withTiles({ theme, viewport: { width: 1400, height: 900 } }, async (page) => {
        const asked = tilesAsked(page);
        await seedBoard(page, boardWindows);
        await page.locator('[data-testid="board-canvas"]').waitFor();
        await until(async () => asked.length > 0 && (await countInWindow(page, 'w-main', 'map-shape')) === 5, 'the window\'s shapes and tiles');
        await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
        assert.ok(asked.every((path) => path.startsWith('/maps/main/')), asked.join(' '));
        assert.equal(await countInWindow(page, 'w-main', 'bts-station'), 2);
        assert.equal(await countInWindow(page, 'w-main', 'place-area'), 1);
        assert.ok((await countInWindow(page, 'w-main', 'place-marker')) >= 2);
        assert.ok((await countInWindow(page, 'w-main', 'place-plate')) >= 1);
        assert.equal(await countInWindow(page, 'w-cayo', 'map-no-basemap'), 1);
        const texts = await page.evaluate(() => {
          const stage = window.Konva.stages.find((s) => s.findOne('.map-window-area'));
          const of = (id, name) => stage.find((node) => node.id() === id)[0].find(`.${name}`).map((node) => node.text?.() ?? '');
          return {
            captions: ['w-main', 'w-cayo', 'w-foreign'].map((id) => of(id, 'window-caption')[0]),
            missing: of('w-foreign', 'window-missing'),
            tags: of('w-main', 'window-tag').length,
            hint: (() => {
              const group = stage.find((node) => node.id() === 'w-cayo')[0];
              const area = group.findOne('.map-window-area').getClientRect();
              const hint = group.findOne('.map-no-basemap').getClientRect();
              return { area, hint };
            })(),
          };
        });
        assert.deepEqual(texts.captions, ['Miasto', 'Wyspa', 'Brak mapy']);
        assert.deepEqual(texts.missing, ['Brak mapy']);
        assert.equal(texts.tags, theme === 'pd' ? 1 : 0);
        const { area, hint } = texts.hint;
        // The grid's message stands in the lower-left corner of the window's content.
        assert.ok(hint.x - area.x < 24 && area.y + area.height - (hint.y + hint.height) < 24, JSON.stringify(texts.hint));
        await page.screenshot({ path: join(shots, `windows-${theme}.png`) });
      });
    });
  }

  it('a thread to a pin inside the window ends at the pin head', async () => {
    await withTiles({ viewport: { width: 1400, height: 900 } }, async (page) => {
      await seedBoard(page, [boardWindows[0]]);
      await page.evaluate(() => {
        const ws = window.__mapsHarness.workspaceStore.getState();
        const note = { id: 'n1', kind: 'note', text: 'Świadek', font: 'caveat', color: '#fff9c4', x: 200, y: 560, width: 220, height: 160, rotation: 0, z: 5, createdAt: 1, updatedAt: 1 };
        const thread = { id: 't1', kind: 'connection', fromId: 'n1', toId: 'w-main', toItem: 'place:pc', color: '#00aa00', width: 3, label: '', z: 6 };
        ws.changeBoard((board) => ({ ...board, elements: [...board.elements, note, thread] }), { record: false });
      });
      await page.locator('[data-testid="board-canvas"]').waitFor();
      await until(() => page.evaluate(() => window.Konva.stages.some((s) => s.findOne('.board-connection') && s.findOne('#pc'))), 'the thread and the pin');
      const { start, last, head, tip } = await page.evaluate(() => {
        const stage = window.Konva.stages.find((s) => s.findOne('.board-connection'));
        // The thread's line as its drawing traces it (the part outside the window).
        const points = [];
        for (const shape of stage.find('.board-connection')) {
          const traced = [];
          const record = (...args) => {
            for (let i = 0; i + 1 < args.length; i += 2) traced.push({ x: args[i], y: args[i + 1] });
          };
          const context = new Proxy(
            { moveTo: record, lineTo: record, quadraticCurveTo: record, bezierCurveTo: record },
            { get: (target, key) => target[key] ?? (() => undefined) },
          );
          shape.sceneFunc()(context, shape);
          const transform = shape.getAbsoluteTransform();
          points.push(...traced.map((point) => transform.point(point)));
        }
        const marker = stage.findOne('#pc');
        const scale = marker.findOne('.place-pin').scaleY();
        const tip = marker.getAbsolutePosition();
        const head = marker.getAbsoluteTransform().point({ x: 0, y: -26 * scale });
        return { start: points[0], last: points[points.length - 1], head, tip };
      });
      // The straight paper thread is drawn up to the window's edge; carried on, it meets the pin's head, not its point.
      const off = (p) => {
        const dx = last.x - start.x;
        const dy = last.y - start.y;
        return Math.abs(dx * (p.y - start.y) - dy * (p.x - start.x)) / Math.hypot(dx, dy);
      };
      assert.ok(off(head) < 2, JSON.stringify({ start, last, head, offHead: off(head) }));
      assert.ok(off(tip) > 5, JSON.stringify({ start, last, tip, offTip: off(tip) }));
      await page.screenshot({ path: join(shots, 'thread-to-pin.png') });
    });
  });

  it('the wheel over the selected window zooms its map, over its frame the board; the arrows pan it, Shift finely', async () => {
    await withTiles({ viewport: { width: 1400, height: 900 } }, async (page) => {
      await seedBoard(page, [boardWindows[0]]);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      const state = () =>
        page.evaluate(() => {
          const ws = window.__mapsHarness.workspaceStore.getState();
          const board = ws.boards[ws.activeBoardId];
          return { view: board.elements[0].view, viewport: board.viewport };
        });
      await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().setSelection(['w-main']));
      const box = await canvas.boundingBox();
      const before = await state();
      // Inside the content (the window's top-left is at 140, 40 with content from 150, 50).
      await page.mouse.move(box.x + 380, box.y + 220);
      await page.mouse.wheel(0, -100);
      await until(async () => (await state()).view.zoom > before.view.zoom, 'the map zoomed in');
      assert.deepEqual((await state()).viewport, before.viewport);
      // On the caption strip below the content the board zooms instead.
      const zoomed = (await state()).view;
      await page.mouse.move(box.x + 380, box.y + 40 + 360 - 10);
      await page.mouse.wheel(0, -100);
      await until(async () => (await state()).viewport.scale > before.viewport.scale, 'the board zoomed in');
      assert.deepEqual((await state()).view, zoomed);
      await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().setViewport?.({ x: 0, y: 0, scale: 1 }));
      await page.evaluate(() => document.activeElement?.blur());
      const x0 = (await state()).view.center.x;
      await page.keyboard.press('ArrowLeft');
      await until(async () => (await state()).view.center.x < x0, 'panned left');
      const coarse = x0 - (await state()).view.center.x;
      const x1 = (await state()).view.center.x;
      await page.keyboard.press('Shift+ArrowLeft');
      await until(async () => (await state()).view.center.x < x1, 'panned left finely');
      const fine = x1 - (await state()).view.center.x;
      assert.ok(Math.abs(fine / coarse - 0.2) < 1e-6, `${fine} / ${coarse}`);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows the properties of the selected map window (${theme})`, async () => {
      await withTiles({ theme, viewport: { width: 1400, height: 900 } }, async (page) => {
        await seedBoard(page, [boardWindows[0]]);
        await page.locator('[data-testid="board-canvas"]').waitFor();
        await page.evaluate(() => window.__mapsHarness.workspaceStore.getState().setSelection(['w-main']));
        const panel = page.locator('.props-panel');
        await panel.getByRole('group', { name: 'Widok okna' }).waitFor();
        await panel.getByRole('group', { name: 'Przesuń kadr' }).getByRole('button', { name: 'W lewo' }).waitFor();
        await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
        await page.screenshot({ path: join(shots, `props-${theme}.png`) });
        const zoom = () => page.evaluate(() => {
          const ws = window.__mapsHarness.workspaceStore.getState();
          return ws.boards[ws.activeBoardId].elements[0].view.zoom;
        });
        const z0 = await zoom();
        await panel.getByRole('button', { name: 'Przybliż', exact: true }).click();
        await until(async () => (await zoom()) > z0, 'zoomed from the panel');
      });
    });
  }
});

describe('a map dragged from the case drawer', () => {
  it('becomes a window with the stored view without shapes, fitted to the shapes with them', async () => {
    await withTiles({ viewport: { width: 1400, height: 900 } }, async (page) => {
      const { ids } = await seedBoard(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      const dropMap = (mapId, x, y) =>
        canvas.evaluate(
          (node, { mapId, x, y }) => {
            const data = new DataTransfer();
            data.setData('application/x-quovra-map', mapId);
            const box = node.getBoundingClientRect();
            const at = { clientX: box.left + x, clientY: box.top + y, dataTransfer: data, bubbles: true, cancelable: true };
            node.dispatchEvent(new DragEvent('dragover', at));
            node.dispatchEvent(new DragEvent('drop', at));
          },
          { mapId, x, y },
        );
      const windows = () =>
        page.evaluate(() => {
          const ws = window.__mapsHarness.workspaceStore.getState();
          return ws.boards[ws.activeBoardId].elements.filter((el) => el.kind === 'mapWindow');
        });
      const stored = (id) => page.evaluate((id) => window.__mapsHarness.mapsStore.getState().maps[id].view, id);
      await dropMap(ids.cayo, 300, 300);
      await until(async () => (await windows()).length === 1, 'the first window');
      const [plain] = await windows();
      assert.deepEqual([plain.mapId, plain.width, plain.height], [ids.cayo, 480, 360]);
      assert.deepEqual(plain.view, await stored(ids.cayo));
      await dropMap(ids.main, 900, 500);
      await until(async () => (await windows()).length === 2, 'the second window');
      const fitted = (await windows())[1];
      assert.notDeepEqual(fitted.view, await stored(ids.main));
      // Fitted: every shape point lies inside the window's content.
      await until(async () => (await countInWindow(page, fitted.id, 'map-shape')) === 5, 'the shapes in the window');
      const inside = await page.evaluate((id) => {
        const stage = window.Konva.stages.find((s) => s.findOne('.map-window-area'));
        const group = stage.find((node) => node.id() === id)[0];
        const area = group.findOne('.map-window-area').getClientRect();
        return group.find('.map-shape').every((shape) => {
          const r = shape.getClientRect();
          return r.x >= area.x - 1 && r.y >= area.y - 1 && r.x + r.width <= area.x + area.width + 1 && r.y + r.height <= area.y + area.height + 1;
        });
      }, fitted.id);
      assert.equal(inside, true);
    });
  });
});

describe('the map insert dialog', () => {
  for (const theme of ['pd', 'crime']) {
    it(`opens from P with 56 × 42 thumbnails; a 3 px drag clears the fragment; the whole map goes to the visible centre and one "Cofnij" removes it (${theme})`, async () => {
      await withTiles({ theme, viewport: { width: 1400, height: 900 } }, async (page) => {
        await seedBoard(page);
        const canvas = page.locator('[data-testid="board-canvas"]');
        await canvas.waitFor();
        await canvas.click({ position: { x: 600, y: 400 } });
        await page.keyboard.press('p');
        const dialog = page.getByRole('dialog', { name: 'Wstaw mapę' });
        await dialog.waitFor();
        const list = dialog.getByRole('group', { name: 'Mapy quovr' });
        assert.deepEqual(await list.getByRole('button').allInnerTexts().then((t) => t.map((s) => s.split('\n')[0])), ['Miasto', 'Wyspa']);
        const thumbs = await dialog.locator('.mi-thumb canvas').evaluateAll((nodes) => nodes.map((n) => [n.clientWidth, n.clientHeight]));
        assert.deepEqual(thumbs, [[56, 42], [56, 42]]);
        await dialog.getByText('Wybierz mapę z listy.').waitFor();
        await list.getByRole('button', { name: /Miasto/ }).click();
        const preview = dialog.getByTestId('map-insert-preview');
        await preview.waitFor();
        const fragmentButton = dialog.getByRole('button', { name: 'Wstaw zaznaczony fragment' });
        const pbox = await preview.boundingBox();
        await page.mouse.move(pbox.x + 100, pbox.y + 100);
        await page.mouse.down();
        await page.mouse.move(pbox.x + 220, pbox.y + 180, { steps: 4 });
        await page.mouse.up();
        await until(() => fragmentButton.isEnabled(), 'a fragment');
        await dialog.getByTestId('map-insert-rect').waitFor();
        await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
        await page.screenshot({ path: join(shots, `insert-dialog-${theme}.png`) });
        await page.mouse.move(pbox.x + 100, pbox.y + 100);
        await page.mouse.down();
        await page.mouse.move(pbox.x + 103, pbox.y + 103, { steps: 2 });
        await page.mouse.up();
        await until(async () => !(await fragmentButton.isEnabled()), 'the fragment cleared');
        await dialog.getByRole('button', { name: 'Wstaw całą mapę' }).click();
        await dialog.waitFor({ state: 'detached' });
        const placed = await page.evaluate(() => {
          const ws = window.__mapsHarness.workspaceStore.getState();
          const board = ws.boards[ws.activeBoardId];
          const el = board.elements.at(-1);
          return { el, selection: ws.selection, count: board.elements.length };
        });
        assert.equal(placed.count, 1);
        assert.deepEqual([placed.el.kind, placed.el.width, placed.el.height], ['mapWindow', 480, 360]);
        assert.deepEqual(placed.selection, [placed.el.id]);
        await page.getByRole('button', { name: 'Cofnij' }).click();
        await until(
          () => page.evaluate(() => {
            const ws = window.__mapsHarness.workspaceStore.getState();
            return ws.boards[ws.activeBoardId].elements.length === 0;
          }),
          'the window undone',
        );
      });
    });
  }

  it('opens from the toolbox and from the canvas menu, which puts the window at the clicked point', async () => {
    await withTiles({ viewport: { width: 1400, height: 900 } }, async (page) => {
      await seedBoard(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      await page.getByRole('toolbar', { name: 'Przybornik' }).getByRole('button', { name: 'Mapa' }).click();
      const dialog = page.getByRole('dialog', { name: 'Wstaw mapę' });
      await dialog.waitFor();
      await dialog.getByRole('button', { name: 'Anuluj' }).click();
      await dialog.waitFor({ state: 'detached' });
      await canvas.click({ button: 'right', position: { x: 400, y: 700 } });
      await page.getByRole('menuitem', { name: /Dodaj tutaj/ }).click();
      await page.getByRole('menuitem', { name: /Mapa…/ }).click();
      await dialog.waitFor();
      await dialog.getByRole('button', { name: /Wyspa/ }).click();
      await dialog.getByRole('button', { name: 'Wstaw całą mapę' }).click();
      await dialog.waitFor({ state: 'detached' });
      const { el, viewport } = await page.evaluate(() => {
        const ws = window.__mapsHarness.workspaceStore.getState();
        const board = ws.boards[ws.activeBoardId];
        return { el: board.elements.at(-1), viewport: board.viewport };
      });
      const centre = { x: (400 - viewport.x) / viewport.scale, y: (700 - viewport.y) / viewport.scale };
      assert.ok(Math.abs(el.x + el.width / 2 - centre.x) < 1 && Math.abs(el.y + el.height / 2 - centre.y) < 1, JSON.stringify({ el, centre }));
    });
  });
});
