// The map editor in Chromium, by mouse and keys on seeded maps, counting the
// map's undo steps: selecting and moving, drawing with every tool, resizing,
// snippets, editing map texts, naming new places, the context menus and the
// hint bar; screenshots of each tool's drawing and draft in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { doubleClick } from '../support/doubleClick.mjs';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import {
  withTiles, until, openMap, mapOf, editor, depth, at, worldAt, place, setEditor, setTool, drag, shiftClick, near, editorScrolls,
} from './mapEditorSupport.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('mapEditor');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-map-editor-', ready: '.app-shell', reuse: true });
});

after(async () => {
  await app?.close();
});

const SHAPES = [
  { id: 'line1', kind: 'line', color: '#1e88e5', width: 4, arrow: false, points: [{ x: -300, y: 800 }, { x: -50, y: 850 }] },
  { id: 'mark1', kind: 'marker', color: '#fdd835', label: 'Spotkanie', icon: 'car', point: { x: 50, y: 1150 } },
  { id: 'text1', kind: 'text', color: '#212121', text: 'Napis', size: 20, point: { x: 200, y: 1250 } },
];

describe('the map editor: selecting and moving', () => {
  it('clicks, Shift-clicks, moves a selection as one step and keeps small drags still', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { shapes: SHAPES });
      const mark = await at(page, mapId, { x: 50, y: 1150 });
      const head = { x: mark.x, y: mark.y - 22 };
      const line = await at(page, mapId, { x: -175, y: 825 });
      const empty = await at(page, mapId, { x: 0, y: 600 });

      await setEditor(page, { selection: ['mark1', 'line1'] });
      await shiftClick(page, empty);
      assert.deepEqual((await editor(page)).selection, ['mark1', 'line1'], 'a Shift click on the empty map keeps the selection');
      await page.mouse.click(empty.x, empty.y);
      assert.deepEqual((await editor(page)).selection, [], 'a click on the empty map clears it');

      await setEditor(page, { selection: ['mark1', 'line1'] });
      await page.mouse.click(head.x, head.y);
      assert.deepEqual((await editor(page)).selection, ['mark1'], 'a click on one of several selects it alone');
      assert.equal(await depth(page, mapId), 0);

      await setEditor(page, { selection: ['mark1', 'line1'] });
      await drag(page, head, { x: head.x + 2, y: head.y + 1 }, { steps: 2 });
      assert.equal(await depth(page, mapId), 0, 'a drag under 3 px records nothing');
      assert.deepEqual((await mapOf(page, mapId)).shapes.find((s) => s.id === 'mark1').point, { x: 50, y: 1150 });

      await setEditor(page, { selection: ['mark1', 'line1'] });
      const startWorld = await worldAt(page, mapId, head);
      const endWorld = await worldAt(page, mapId, { x: head.x + 40, y: head.y + 30 });
      await drag(page, head, { x: head.x + 40, y: head.y + 30 });
      const moved = await mapOf(page, mapId);
      const d = { x: endWorld.x - startWorld.x, y: endWorld.y - startWorld.y };
      assert.ok(near(moved.shapes.find((s) => s.id === 'mark1').point, { x: 50 + d.x, y: 1150 + d.y }));
      assert.ok(near(moved.shapes.find((s) => s.id === 'line1').points[0], { x: -300 + d.x, y: 800 + d.y }));
      assert.deepEqual(moved.shapes.find((s) => s.id === 'text1').point, { x: 200, y: 1250 });
      assert.deepEqual((await editor(page)).selection, ['mark1', 'line1'], 'dragging one moves them all');
      assert.equal(await depth(page, mapId), 1, 'one undo step for the drag');

      const movedLine = await at(page, mapId, { x: -175 + d.x, y: 825 + d.y });
      await shiftClick(page, movedLine);
      assert.deepEqual((await editor(page)).selection, ['mark1'], 'a Shift click removes a selected item');
      assert.equal(await depth(page, mapId), 1);
      void line;
    });
  });

  it('takes only the shapes shown under the time filter into a marquee, and the places in it', async () => {
    await withTiles(app, {}, async (page) => {
      await page.evaluate(() => {
        window.__mapsHarness.placesStore.getState().createPlace({ id: 'pm', name: 'Molo', category: 'spot', location: { basemap: 'main', point: { x: 120, y: 1000 } } });
      });
      const mapId = await openMap(page, { shapes: SHAPES, placeIds: ['pm'] });
      await setEditor(page, { visibleIds: ['line1', 'text1'] });
      const a = await at(page, mapId, { x: -400, y: 1400 });
      const b = await at(page, mapId, { x: 400, y: 700 });
      await drag(page, a, b);
      assert.deepEqual((await editor(page)).selection, ['line1', 'text1', 'place:pm']);
      assert.equal(await depth(page, mapId), 0);
    });
  });
});

describe('the map editor: vertices and the view', () => {
  it('moves an area vertex from 2 px on as one step, and pans and zooms without any', async () => {
    await withTiles(app, {}, async (page) => {
      const area = [{ x: -100, y: 1100 }, { x: 100, y: 1100 }, { x: 0, y: 900 }];
      await page.evaluate((area) => {
        window.__mapsHarness.placesStore.getState().createPlace({ id: 'pa', name: 'Plac', category: 'teren', location: { basemap: 'main', point: { x: 0, y: 1033 }, area } });
      }, area);
      const mapId = await openMap(page, { placeIds: ['pa'] });
      await setEditor(page, { selection: ['place:pa'] });
      const v0 = await at(page, mapId, area[0]);
      await until(() => page.evaluate(() => window.Konva.stages.some((s) => s.find('.map-vertex-handle').length === 3)), 'the vertex handles');
      await page.screenshot({ path: join(shots, 'vertex-handles-pd.png') });
      await drag(page, v0, { x: v0.x + 1, y: v0.y }, { steps: 1 });
      assert.deepEqual((await place(page, 'pa')).location.area[0], area[0], 'under 2 px nothing moves');
      assert.equal(await depth(page, mapId), 0);
      const target = { x: Math.round(v0.x) - 30, y: Math.round(v0.y) - 20 };
      const expected = await worldAt(page, mapId, target);
      // The pointer lands on whole pixels: one pixel of slack in world units.
      const pixel = (await worldAt(page, mapId, { x: target.x + 1, y: target.y })).x - expected.x;
      await drag(page, v0, target);
      const moved = (await place(page, 'pa')).location;
      assert.ok(near(moved.area[0], expected, pixel), JSON.stringify({ moved, expected }));
      assert.ok(near(moved.point, { x: (moved.area[0].x + 100 + 0) / 3, y: (moved.area[0].y + 1100 + 900) / 3 }, 1e-6));
      assert.equal(await depth(page, mapId), 1);

      const view = (await mapOf(page, mapId)).view;
      const mid = await at(page, mapId, { x: 0, y: 600 });
      await page.mouse.move(mid.x, mid.y);
      await page.mouse.down({ button: 'middle' });
      await page.mouse.move(mid.x + 50, mid.y + 40, { steps: 5 });
      await page.mouse.up({ button: 'middle' });
      const panned = (await mapOf(page, mapId)).view;
      assert.notDeepEqual(panned.center, view.center);
      await page.mouse.wheel(0, -100);
      await until(async () => (await mapOf(page, mapId)).view.zoom > panned.zoom, 'the wheel zoom');
      assert.equal(await depth(page, mapId), 1, 'view changes record nothing');
    });
  });
});

describe('the map editor: drawing', () => {
  it('makes freehand shapes and lines only from real drags, an arrow with Shift at the release', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page);
      const o = await at(page, mapId, { x: 0, y: 1000 });
      await setTool(page, 'brush');
      await page.mouse.move(o.x, o.y);
      await page.mouse.down();
      await page.mouse.up();
      assert.equal((await mapOf(page, mapId)).shapes.length, 0, 'a still brush press draws nothing');
      await drag(page, o, { x: o.x + 60, y: o.y + 20 }, { steps: 12 });
      const [free] = (await mapOf(page, mapId)).shapes;
      assert.equal(free.kind, 'freehand');
      assert.ok(free.points.length >= 2 && free.points.length <= 13, String(free.points.length));
      assert.equal(free.color, '#e53935');
      assert.equal(free.width, 4);
      assert.equal(await depth(page, mapId), 1);

      await setTool(page, 'line');
      await drag(page, o, { x: o.x + 2, y: o.y + 1 }, { steps: 2 });
      assert.equal((await mapOf(page, mapId)).shapes.length, 1, 'a line under 3 px draws nothing');
      await drag(page, o, { x: o.x + 80, y: o.y - 40 });
      await drag(page, o, { x: o.x - 80, y: o.y - 40 }, { shift: true });
      const [, plain, arrow] = (await mapOf(page, mapId)).shapes;
      assert.equal(plain.kind, 'line');
      assert.equal(plain.arrow, false);
      assert.equal(arrow.arrow, true, 'Shift at the release makes an arrow');
      assert.equal(await depth(page, mapId), 3);
    });
  });

  it('closes an area into a new "teren" place by a double click or Enter, never from fewer than 3 vertices', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page);
      await page.evaluate(() => window.__mapsHarness.mapEditorStore.getState().setDefaults({ color: '#1e88e5' }));
      await setTool(page, 'area');
      const p1 = await at(page, mapId, { x: -100, y: 1100 });
      const p2 = await at(page, mapId, { x: 100, y: 1100 });
      const p3 = await at(page, mapId, { x: 0, y: 900 });
      await page.mouse.click(p1.x, p1.y);
      await page.mouse.click(p2.x, p2.y);
      await page.mouse.click(p2.x + 2, p2.y + 2);
      assert.equal((await editor(page)).areaDraft.length, 2, 'a click within 4 px of the last vertex adds none');
      await doubleClick(page, p2.x, p2.y);
      assert.equal((await editor(page)).areaDraft.length, 2, 'two vertices do not close');
      await page.keyboard.press('Enter');
      assert.equal((await editor(page)).areaDraft.length, 2);
      await page.mouse.click(p3.x, p3.y);
      await page.mouse.move(p3.x + 30, p3.y + 30);
      await page.screenshot({ path: join(shots, 'area-draft-pd.png') });
      await doubleClick(page, p3.x, p3.y);
      const state = await editor(page);
      assert.equal(state.areaDraft, null);
      assert.equal(state.tool, 'area');
      assert.equal(state.selection.length, 1);
      const placeId = state.selection[0].slice('place:'.length);
      assert.equal(state.namingPlaceId, placeId);
      const made = await place(page, placeId);
      assert.equal(made.category, 'teren');
      assert.equal(made.name, 'Nowe miejsce');
      assert.equal(made.location.areaOpacity, 0.3);
      assert.equal(made.location.areaColor, '#1e88e5');
      assert.equal(made.location.area.length, 3);
      await page.getByRole('combobox', { name: 'Nazwa miejsca' }).waitFor();
      assert.equal(await depth(page, mapId), 1);

      await page.keyboard.press('Escape');
      const q1 = await at(page, mapId, { x: 200, y: 1100 });
      const q2 = await at(page, mapId, { x: 300, y: 1100 });
      const q3 = await at(page, mapId, { x: 250, y: 1000 });
      for (const q of [q1, q2, q3]) await page.mouse.click(q.x, q.y);
      await page.keyboard.press('Enter');
      const second = await editor(page);
      assert.equal(second.areaDraft, null, 'Enter closes the area');
      assert.notEqual(second.namingPlaceId, null);
      assert.equal(await depth(page, mapId), 2);
    });
  });

  it('puts a place clicked outside the world on its edge and a new text at "Tekst" size 18 with its editor open', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { view: { center: { x: 0, y: 1000 }, zoom: -1 } });
      const world = await page.evaluate(() => window.__mapsHarness.basemaps().main.world);
      await setTool(page, 'place');
      const outside = await at(page, mapId, { x: world.minX - 500, y: 1000 });
      assert.ok(outside.x > 0, 'the click lies on the canvas');
      await page.mouse.click(outside.x, outside.y);
      const state = await editor(page);
      assert.equal(state.tool, 'place');
      const made = await place(page, state.namingPlaceId);
      assert.equal(made.location.point.x, world.minX);
      assert.equal(made.category, 'spot');
      assert.deepEqual(state.selection, [`place:${made.id}`]);
      await page.keyboard.press('Escape');
      await page.getByRole('combobox', { name: 'Nazwa miejsca' }).waitFor({ state: 'detached' });
      assert.equal((await place(page, made.id)).name, 'Nowe miejsce', 'Escape keeps the name');
      const kept = await editor(page);
      assert.equal(kept.tool, 'place', 'the field takes its Escape before the map');
      assert.deepEqual(kept.selection, [`place:${made.id}`]);

      await setTool(page, 'text');
      const spot = await at(page, mapId, { x: 0, y: 1000 });
      await page.mouse.click(spot.x, spot.y);
      const text = (await mapOf(page, mapId)).shapes.at(-1);
      assert.equal(text.kind, 'text');
      assert.equal(text.text, 'Tekst');
      assert.equal(text.size, 18);
      const after = await editor(page);
      assert.equal(after.tool, 'select');
      assert.deepEqual(after.selection, [text.id]);
      assert.equal(after.editingId, text.id);
      const box = page.getByRole('textbox', { name: 'Edycja tekstu' });
      await box.waitFor();
      const selected = await box.evaluate((node) => node.value.slice(node.selectionStart, node.selectionEnd));
      assert.equal(selected, 'Tekst');
      assert.equal(await depth(page, mapId), 2);
    });
  });
});

describe('the map editor: sizes and snippets', () => {
  for (const [kind, shape, expected] of [
    ['marker', { id: 's1', kind: 'marker', color: '#e53935', label: '', icon: 'pin', point: { x: 0, y: 1000 }, size: 1 }, 2],
    ['text', { id: 's1', kind: 'text', color: '#212121', text: 'Ab', size: 20, point: { x: 0, y: 1000 } }, 40],
  ]) {
    it(`doubles a ${kind} by dragging its handle to twice the distance, as one step`, async () => {
      await withTiles(app, {}, async (page) => {
        const mapId = await openMap(page, { shapes: [shape] });
        await setEditor(page, { selection: ['s1'] });
        const handle = await until(
          () =>
            page.evaluate(() => {
              const stage = window.Konva.stages.find((s) => s.findOne('.map-size-handle'));
              const node = stage?.findOne('.map-size-handle');
              if (!node) return null;
              const box = node.getClientRect();
              const c = stage.container().getBoundingClientRect();
              return { x: c.left + box.x + box.width / 2, y: c.top + box.y + box.height / 2 };
            }),
          'the size handle',
        );
        const anchor = await at(page, mapId, shape.point);
        const far = { x: anchor.x + 2 * (handle.x - anchor.x), y: anchor.y + 2 * (handle.y - anchor.y) };
        await drag(page, handle, far, { steps: 10 });
        const resized = (await mapOf(page, mapId)).shapes[0];
        assert.equal(resized.size, expected);
        assert.equal(await depth(page, mapId), 1);
        await drag(page, far, { x: anchor.x + 1000 * (handle.x - anchor.x) / Math.abs(handle.x - anchor.x), y: far.y }, { steps: 3 });
        const capped = (await mapOf(page, mapId)).shapes[0].size;
        assert.ok(capped <= (kind === 'marker' ? 3 : 256), String(capped));
        if (kind === 'marker') assert.equal(Math.round(capped * 20), capped * 20, 'steps of 0.05');
        else assert.equal(Math.round(capped), capped, 'whole steps');
      });
    });
  }

  it('ends a snippet dragged past the canvas at its edge and clears one under 3 px', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page);
      await setTool(page, 'snippet');
      const box = await page.locator('[data-testid="map-canvas"]').boundingBox();
      const start = { x: box.x + box.width - 200, y: box.y + 150 };
      await drag(page, start, { x: box.x + box.width + 300, y: box.y + 300 });
      const { snippet } = await editor(page);
      const edge = await worldAt(page, mapId, { x: box.x + Math.floor(box.width), y: box.y + 300 });
      assert.ok(Math.abs(snippet.b.x - edge.x) < 1e-6 * Math.max(1, Math.abs(edge.x)) + 1, JSON.stringify({ snippet, edge }));
      assert.equal((await editor(page)).tool, 'snippet');
      await page.screenshot({ path: join(shots, 'snippet-pd.png') });
      // The snippet's menu now stands beside it: the short drag starts clear of it.
      const still = { x: box.x + box.width / 2, y: box.y + box.height / 2 + 100 };
      await drag(page, still, { x: still.x + 2, y: still.y + 1 }, { steps: 2 });
      assert.equal((await editor(page)).snippet, null);
      assert.equal(await depth(page, mapId), 0);
    });
  });
});

describe('the map editor: texts', () => {
  async function openText(page, mapId, shape) {
    const p = await at(page, mapId, { x: shape.point.x, y: shape.point.y });
    await doubleClick(page, p.x + 4, p.y + 6);
    const box = page.getByRole('textbox', { name: 'Edycja tekstu' });
    await box.waitFor();
    return box;
  }

  it('replaces "Tekst", stores on Enter, breaks lines with Shift+Enter and keeps the old text when cleared', async () => {
    await withTiles(app, {}, async (page) => {
      const shape = { id: 't1', kind: 'text', color: '#ffffff', text: 'Tekst', size: 24, point: { x: 0, y: 1000 } };
      const mapId = await openMap(page, { shapes: [shape] });
      let box = await openText(page, mapId, shape);
      assert.equal(await box.evaluate((node) => getComputedStyle(node).color), 'rgb(28, 39, 56)', 'white text shows dark');
      await page.keyboard.type('Most');
      await page.keyboard.press('Shift+Enter');
      await page.keyboard.type('kolejowy');
      await page.keyboard.press('Enter');
      await box.waitFor({ state: 'detached' });
      assert.equal((await mapOf(page, mapId)).shapes[0].text, 'Most\nkolejowy');
      assert.equal(await depth(page, mapId), 1);

      box = await openText(page, mapId, shape);
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Delete');
      await page.keyboard.press('Enter');
      await box.waitFor({ state: 'detached' });
      assert.equal((await mapOf(page, mapId)).shapes[0].text, 'Most\nkolejowy');
      assert.equal(await depth(page, mapId), 1, 'a cleared text stores nothing');

      box = await openText(page, mapId, shape);
      const empty = await at(page, mapId, { x: 0, y: 600 });
      await page.mouse.click(empty.x, empty.y);
      await box.waitFor({ state: 'detached' });
      assert.equal(await depth(page, mapId), 1, 'a blur without change records nothing');
    });
  });

  it('stores a change of mentions alone', async () => {
    await withTiles(app, {}, async (page) => {
      await page.evaluate(() => {
        window.__mapsHarness.placesStore.getState().createPlace({ id: 'pm', name: 'Molo', category: 'spot', location: { basemap: 'main', point: { x: 900, y: 900 } } });
      });
      const shape = { id: 't1', kind: 'text', color: '#212121', text: 'Spotkanie !Molo', size: 20, point: { x: 0, y: 1000 } };
      const mapId = await openMap(page, { shapes: [shape] });
      const box = await openText(page, mapId, shape);
      const empty = await at(page, mapId, { x: 0, y: 600 });
      await page.mouse.click(empty.x, empty.y);
      await box.waitFor({ state: 'detached' });
      const stored = (await mapOf(page, mapId)).shapes[0];
      assert.equal(stored.text, 'Spotkanie !Molo');
      assert.deepEqual(stored.places, ['pm']);
      assert.equal(await depth(page, mapId), 1);
    });
  });
});

describe('the map editor: naming places', () => {
  const NAMES = ['Łódź', 'Lodówka', 'Zlodziej', 'Włodawa', 'Ślodki', 'Alodia', 'Podłodze', 'Lodowisko'];

  it('stores a trimmed name, suggests by folded names in Polish order, at most 6, never the new place', async () => {
    await withTiles(app, {}, async (page) => {
      await page.evaluate((names) => {
        const places = window.__mapsHarness.placesStore.getState();
        names.forEach((name, i) => places.createPlace({ id: `n${i}`, name, category: 'spot', location: { basemap: 'main', point: { x: 2000 + i, y: 2000 } } }));
      }, NAMES);
      const mapId = await openMap(page);
      await setTool(page, 'place');
      const spot = await at(page, mapId, { x: 0, y: 1000 });
      await page.mouse.click(spot.x, spot.y);
      const field = page.getByRole('combobox', { name: 'Nazwa miejsca' });
      await field.waitFor();
      await field.fill('lodz');
      const options = await page.getByRole('listbox', { name: 'Istniejące miejsca' }).getByRole('option').allInnerTexts();
      const expected = NAMES.filter((name) => name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[łŁ]/g, 'l').toLowerCase().includes('lodz'))
        .sort(new Intl.Collator('pl').compare)
        .slice(0, 6);
      assert.ok(options.length <= 6 && options.length > 0);
      assert.deepEqual(options.map((text) => text.replace(/^\S+\s/, '')), expected);
      assert.ok(options.some((text) => text.endsWith('Łódź')));
      await field.fill('  Stara przystań  ');
      const empty = await at(page, mapId, { x: 300, y: 600 });
      await page.mouse.click(empty.x, empty.y);
      const { selection } = await editor(page);
      void selection;
      const named = await until(
        () => page.evaluate(() => Object.values(window.__mapsHarness.placesStore.getState().places).find((p) => p.name === 'Stara przystań') ?? null),
        'the stored name',
      );
      assert.equal(named.category, 'spot');
    });
  });

  it('asks before moving a suggested pin that stands elsewhere; "Nie przenoś" keeps it there, lists it and drops the new pin', async () => {
    await withTiles(app, {}, async (page) => {
      await page.evaluate(() => {
        window.__mapsHarness.placesStore.getState().createPlace({ id: 'lz', name: 'Łódź', category: 'spot', location: { basemap: 'main', point: { x: 2500, y: 2500 } } });
      });
      const mapId = await openMap(page, { placeIds: [] });
      await setTool(page, 'place');
      const spot = await at(page, mapId, { x: 0, y: 1000 });
      await page.mouse.click(spot.x, spot.y);
      const newId = (await editor(page)).namingPlaceId;
      const field = page.getByRole('combobox', { name: 'Nazwa miejsca' });
      await field.fill('lodz');
      await page.getByRole('listbox', { name: 'Istniejące miejsca' }).getByRole('option').first().click();
      const prompt = page.getByRole('dialog').filter({ hasText: 'Przenieść pinezkę miejsca tutaj?' });
      await prompt.waitFor();
      await prompt.getByRole('button', { name: 'Nie przenoś' }).click();
      await until(async () => (await place(page, newId)) === null, 'the new pin to go');
      assert.deepEqual((await place(page, 'lz')).location.point, { x: 2500, y: 2500 });
      const map = await mapOf(page, mapId);
      assert.ok(map.placeIds.includes('lz'));
      assert.ok(!map.placeIds.includes(newId));
      assert.deepEqual((await editor(page)).selection, ['place:lz']);
    });
  });
});

describe('the map editor: fields at the edge', () => {
  for (const [tool, field] of [
    ['text', (page) => page.getByRole('textbox', { name: 'Edycja tekstu' })],
    ['place', (page) => page.getByRole('combobox', { name: 'Nazwa miejsca' })],
  ]) {
    it(`keeps the editor still while the ${tool} tool's field is typed in at the canvas's bottom right corner`, async () => {
      await withTiles(app, {}, async (page) => {
        await page.evaluate(() => {
          window.__mapsHarness.placesStore.getState().createPlace({ id: 'pp', name: 'Port rybacki', category: 'spot', location: { basemap: 'main', point: { x: 2000, y: 2000 } } });
        });
        await openMap(page);
        await setTool(page, tool);
        const canvas = await page.locator('[data-testid="map-canvas"]').boundingBox();
        await page.mouse.click(canvas.x + canvas.width - 12, canvas.y + canvas.height - 12);
        await field(page).waitFor();
        await until(() => field(page).evaluate((node) => node === document.activeElement), `the ${tool} field focused`);
        await page.keyboard.type('Port');
        await until(() => field(page).evaluate((node) => node.value.endsWith('Port')), 'the typed text');
        assert.deepEqual(await editorScrolls(page), []);
        assert.deepEqual(await page.locator('[data-testid="map-canvas"]').boundingBox(), canvas);
      });
    });
  }
});

describe('the map editor: menus and hints', () => {
  it('selects a shape on a right click and offers "Duplikuj" and "Usuń"; outside the world adds a place on the edge', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { shapes: SHAPES, view: { center: { x: 0, y: 1000 }, zoom: -1 } });
      const world = await page.evaluate(() => window.__mapsHarness.basemaps().main.world);
      const mark = await at(page, mapId, { x: 50, y: 1150 });
      await page.mouse.click(mark.x, mark.y - 22, { button: 'right' });
      assert.deepEqual((await editor(page)).selection, ['mark1']);
      const menu = page.getByRole('menu');
      await menu.waitFor();
      const labels = await menu.getByRole('menuitem').allInnerTexts();
      assert.ok(labels.some((t) => t.includes('Duplikuj')) && labels.some((t) => t.includes('Usuń')), labels.join('|'));
      await page.keyboard.press('Escape');
      await menu.waitFor({ state: 'detached' });

      const outside = await at(page, mapId, { x: world.minX - 400, y: 1000 });
      await page.mouse.click(outside.x, outside.y, { button: 'right' });
      await menu.getByRole('menuitem', { name: /Dodaj miejsce tutaj/ }).click();
      const state = await editor(page);
      const made = await place(page, state.namingPlaceId);
      assert.equal(made.location.point.x, world.minX);
      assert.equal(state.tool, 'select');
      await page.getByRole('combobox', { name: 'Nazwa miejsca' }).waitFor();
    });
  });

  it('opens the selection menu at the canvas centre by Shift+F10, and nothing for a right click right after or while pinning', async () => {
    await withTiles(app, {}, async (page) => {
      const mapId = await openMap(page, { shapes: SHAPES });
      await setEditor(page, { selection: ['mark1'] });
      const box = await page.locator('[data-testid="map-canvas"]').boundingBox();
      await page.locator('body').click({ position: { x: 1, y: 1 }, force: true }).catch(() => {});
      await setEditor(page, { selection: ['mark1'] });
      await page.evaluate(() => document.activeElement?.blur());
      await page.keyboard.press('Shift+F10');
      const menu = page.getByRole('menu');
      await menu.waitFor();
      const menuBox = await menu.boundingBox();
      assert.ok(Math.abs(menuBox.x - (box.x + box.width / 2)) < 2, JSON.stringify({ menuBox, box }));
      assert.ok((await menu.innerText()).includes('Duplikuj'));
      await page.keyboard.press('Escape');
      await menu.waitFor({ state: 'detached' });
      await page.keyboard.press('Shift+F10');
      await menu.waitFor();
      await page.keyboard.press('Escape');
      const empty = await at(page, mapId, { x: 0, y: 600 });
      await page.mouse.click(empty.x, empty.y, { button: 'right' });
      assert.equal(await menu.count(), 0, 'a right click within 500 ms opens nothing');

      await page.waitForTimeout(600);
      await page.evaluate(() => {
        window.__mapsHarness.placesStore.getState().createPlace({ id: 'pp', name: 'Czeka', category: 'spot', location: null });
        window.__mapsHarness.mapEditorStore.getState().setPinPlaceId('pp');
      });
      await page.getByRole('status').filter({ hasText: 'Kliknij miejsce na mapie… (Esc anuluje)' }).waitFor();
      assert.equal(await page.locator('[data-testid="hint-bar"]').count(), 0, 'no hint while a pin is pending');
      await page.mouse.click(empty.x, empty.y, { button: 'right' });
      assert.equal(await menu.count(), 0, 'no menu while a pin is pending');
      await page.mouse.click(empty.x, empty.y);
      const pinned = await place(page, 'pp');
      assert.equal(pinned.location.basemap, 'main');
      assert.equal((await editor(page)).pinPlaceId, null);
      assert.ok((await mapOf(page, mapId)).placeIds === undefined || (await mapOf(page, mapId)).placeIds.includes('pp'));
    });
  });

  it('shows each tool\'s hint', async () => {
    await withTiles(app, {}, async (page) => {
      await openMap(page);
      const hints = {
        brush: 'Przeciągnij, aby rysować',
        line: 'Przeciągnij od początku do końca · Shift — strzałka',
        area: 'Klikaj wierzchołki · Enter lub dwuklik zamyka obszar (nowe miejsce) · Esc anuluje',
        place: 'Kliknij na mapie, aby dodać miejsce · wpisz nazwę albo wybierz istniejące miejsce',
        text: 'Kliknij, aby dodać tekst',
        snippet: 'Przeciągnij prostokąt wycinka',
      };
      for (const [tool, hint] of Object.entries(hints)) {
        await page.getByRole('toolbar', { name: 'Przybornik mapy' }).getByRole('button', { name: new RegExp(`^${{ brush: 'Pędzel', line: 'Linia', area: 'Obszar', place: 'Miejsce', text: 'Tekst', snippet: 'Wycinek' }[tool]}$`) }).click();
        await until(async () => (await page.locator('[data-testid="hint-bar"]').innerText().catch(() => '')) === hint, `the hint of ${tool}`);
      }
    });
  });
});

describe('the map editor: pictures', () => {
  for (const theme of ['pd', 'crime']) {
    it(`draws every tool's shapes and drafts (${theme})`, async () => {
      await withTiles(app, { theme }, async (page) => {
        const mapId = await openMap(page, { shapes: SHAPES });
        const P = (x, y) => at(page, mapId, { x, y });
        await setTool(page, 'brush');
        const b0 = await P(-350, 1250);
        await page.mouse.move(b0.x, b0.y);
        await page.mouse.down();
        for (let i = 1; i <= 10; i++) await page.mouse.move(b0.x + i * 8, b0.y + Math.sin(i) * 15);
        await page.screenshot({ path: join(shots, `brush-draft-${theme}.png`) });
        await page.mouse.up();
        await setTool(page, 'line');
        const l0 = await P(-350, 1050);
        await page.mouse.move(l0.x, l0.y);
        await page.mouse.down();
        await page.mouse.move(l0.x + 90, l0.y - 30, { steps: 4 });
        await page.screenshot({ path: join(shots, `line-draft-${theme}.png`) });
        await page.mouse.up();
        await setTool(page, 'area');
        for (const [x, y] of [[250, 900], [400, 950], [380, 800]]) {
          const q = await P(x, y);
          await page.mouse.click(q.x, q.y);
        }
        const h = await P(300, 780);
        await page.mouse.move(h.x, h.y);
        await page.screenshot({ path: join(shots, `area-draft-${theme}.png`) });
        await page.keyboard.press('Enter');
        await page.keyboard.type('Park');
        await page.screenshot({ path: join(shots, `place-naming-${theme}.png`) });
        await page.keyboard.press('Enter');
        await setTool(page, 'text');
        const t = await P(-150, 1350);
        await page.mouse.click(t.x, t.y);
        await page.getByRole('textbox', { name: 'Edycja tekstu' }).waitFor();
        await page.screenshot({ path: join(shots, `text-editor-${theme}.png`) });
        await page.keyboard.press('Enter');
        await setEditor(page, { selection: ['mark1'] });
        await page.screenshot({ path: join(shots, `size-handle-${theme}.png`) });
        await setTool(page, 'snippet');
        const s0 = await P(-100, 1400);
        await drag(page, s0, { x: s0.x + 160, y: s0.y + 120 });
        const shapes = (await mapOf(page, mapId)).shapes;
        assert.deepEqual(shapes.map((s) => s.kind), ['line', 'marker', 'text', 'freehand', 'line', 'text']);
        await page.screenshot({ path: join(shots, `drawn-${theme}.png`) });
      });
    });
  }
});
