// The map drawn in Chromium on the map document, with data put in through the
// stores: tiles of the basemap's first style, every kind of shape, pins with
// their plates, an area place and two stations, in both themes; the grid of
// a basemap without tiles; pin shadows up to 150 places; a place card's mini
// map; the all-places dialog.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { DEADLINE_MS, startHarnessBrowser, until } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { withTiledMapsPage } from '../support/mapsHarnessPage.mjs';
import { tilesAsked } from '../support/tilePictures.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const shots = screenshotDir('mapView');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-map-view-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on a page that has the stand-in tiles from its first load on, its places, maps and stations loaded. */
function withTiles(options, run) {
  return withTiledMapsPage(app, options, ['placesStore', 'mapsStore', 'btsStore'], run);
}

/** A case with one map (its fields patched), opened in its tab; returns the map's id. */
async function openSeededMap(page, patch) {
  return page.evaluate((patch) => {
    const h = window.__mapsHarness;
    const ws = h.workspaceStore.getState();
    const caseId = ws.createCase('Sprawa mapy');
    const mapId = h.mapsStore.getState().createMap(caseId, 'Mapa testowa');
    h.mapsStore.getState().changeMap(mapId, (map) => ({ ...map, ...patch }), { record: false });
    h.activeDocumentStore.getState().openMap(mapId);
    return mapId;
  }, patch);
}

/** Konva nodes of the map view by name: their count. */
async function countNodes(page, name) {
  return page.evaluate((name) => {
    const stage = window.Konva.stages.find((s) => s.findOne('.map-view'));
    return stage ? stage.find(`.${name}`).length : -1;
  }, name);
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

async function seedPlacesAndStations(page) {
  await page.evaluate(() => {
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
  });
}

describe('the map view', () => {
  for (const theme of ['pd', 'crime']) {
    it(`draws tiles, shapes, pins with plates, an area place and stations (${theme})`, async () => {
      await withTiles({ theme }, async (page) => {
        const asked = tilesAsked(page);
        await seedPlacesAndStations(page);
        await openSeededMap(page, rich);
        await page.locator('section.map-editor canvas').first().waitFor();
        await until(async () => asked.length > 0 && (await countNodes(page, 'map-shape')) === 5, 'the shapes and tiles');
        await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
        assert.ok(asked.every((path) => path.startsWith('/maps/main/atlas/')), asked.join(' '));
        assert.equal(await countNodes(page, 'bts-station'), 2);
        assert.equal(await countNodes(page, 'place-marker'), 3);
        assert.equal(await countNodes(page, 'place-area'), 1);
        // Two pins almost on one spot: one plate between them.
        assert.equal(await countNodes(page, 'place-plate'), 3);
        await page.screenshot({ path: join(shots, `map-${theme}.png`) });
      });
    });
  }

  it('shows the grid of a basemap without tiles with its message centred in the editor', async () => {
    await withTiles({}, async (page) => {
      const asked = tilesAsked(page);
      await openSeededMap(page, { basemap: 'cayo', style: '', view: { center: { x: 4650, y: -5200 }, zoom: 0 } });
      await until(async () => (await countNodes(page, 'map-no-basemap')) === 1, 'the grid');
      const { hint, stage } = await page.evaluate(() => {
        const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-view'));
        return { hint: s.findOne('.map-no-basemap').getClientRect(), stage: { width: s.width(), height: s.height() } };
      });
      // Its left edge 210 px left of the centre, its top at the middle.
      assert.ok(Math.abs(hint.x - (stage.width / 2 - 210)) < 2 && Math.abs(hint.y - stage.height / 2) < 2, JSON.stringify({ hint, stage }));
      assert.deepEqual(asked, []);
      await page.screenshot({ path: join(shots, 'cayo-grid.png') });
    });
  });

  for (const [count, shadows] of [
    [151, false],
    [150, true],
  ]) {
    it(`draws ${count} pins ${shadows ? 'with' : 'without'} shadows`, async () => {
      await withTiles({}, async (page) => {
        await page.evaluate((count) => {
          const places = window.__mapsHarness.placesStore.getState();
          for (let i = 0; i < count; i++) {
            const x = -600 + (i % 15) * 80;
            const y = 600 + Math.floor(i / 15) * 80;
            places.createPlace({ id: `p${i}`, name: `Miejsce ${i}`, category: 'dom', location: { basemap: 'main', point: { x, y } } });
          }
        }, count);
        await openSeededMap(page, { showAllPlaces: true, view: { center: { x: 0, y: 1000 }, zoom: 0 } });
        await until(async () => (await countNodes(page, 'place-marker')) === count, `${count} pins`);
        const withShadow = await page.evaluate(() => {
          const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-view'));
          return s.find('.place-pin').map((pin) => pin.findOne('Path').shadowEnabled());
        });
        assert.ok(withShadow.every((on) => on === shadows));
      });
    });
  }

  for (const [count, dots] of [
    [601, true],
    [600, false],
  ]) {
    it(`draws ${count} pins in view ${dots ? 'as dots without name plates' : 'as pins'}`, async () => {
      await withTiles({}, async (page) => {
        await page.evaluate((count) => {
          const places = window.__mapsHarness.placesStore.getState();
          for (let i = 0; i < count; i++) {
            const x = -600 + (i % 30) * 40;
            const y = 600 + Math.floor(i / 30) * 38;
            places.createPlace({ id: `p${i}`, name: `M${i}`, category: 'dom', location: { basemap: 'main', point: { x, y } } });
          }
        }, count);
        await openSeededMap(page, { showAllPlaces: true, view: { center: { x: 0, y: 1000 }, zoom: 0 } });
        await until(async () => (await countNodes(page, 'place-marker')) === count, `${count} pins`);
        const drawn = await page.evaluate(() => {
          const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-view'));
          return { pins: s.find('.place-pin').length, plates: s.find('.place-plate').length, circles: s.find('.place-marker').filter((n) => n.getClassName() === 'Circle').length };
        });
        if (dots) assert.deepEqual(drawn, { pins: 0, plates: 0, circles: count });
        else assert.ok(drawn.pins === count && drawn.plates > 0 && drawn.circles === 0, JSON.stringify(drawn));
      });
    });
  }

  it('pans a picture of the drawn items from the first step, then draws the items again: at rest the map is as it was', async () => {
    await withTiles({}, async (page) => {
      await seedPlacesAndStations(page);
      const mapId = await openSeededMap(page, { ...rich, showAllPlaces: true });
      await until(async () => (await countNodes(page, 'map-shape')) === 5, 'the shapes');
      // A pin 200 px beyond the right edge: drawn for the picture, but not answering the pointer until the pan brings it into view.
      await page.evaluate((mapId) => {
        const h = window.__mapsHarness;
        const box = document.querySelector('[data-testid="map-canvas"]').getBoundingClientRect();
        const point = h.worldPoint(mapId, box.right + 200, box.top + box.height / 2);
        h.placesStore.getState().createPlace({ id: 'pe', name: 'Przystań', category: 'inne', location: { basemap: 'main', point } });
      }, mapId);
      await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
      await until(async () => (await countNodes(page, 'place-marker')) === 4, 'the pins');
      const offScreen = await page.evaluate(() =>
        window.Konva.stages.find((s) => s.findOne('.map-view')).find('.place-marker').filter((pin) => !pin.isListening()).map((pin) => pin.id()));
      assert.deepEqual(offScreen, ['pe']);
      const run = await page.evaluate(async ({ mapId, deadline }) => {
        const h = window.__mapsHarness;
        const stage = window.Konva.stages.find((s) => s.findOne('.map-view'));
        const layer = stage.findOne('.map-layer');
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        const start = h.mapsStore.getState().maps[mapId].view;
        const box = stage.container().getBoundingClientRect();
        // World units per screen px: the pan goes by whole px.
        const unit = h.worldPoint(mapId, box.left + 1, box.top).x - h.worldPoint(mapId, box.left, box.top).x;
        const step = async (dx) => {
          h.mapsStore.getState().setMapView(mapId, { center: { x: start.center.x + dx * unit, y: start.center.y }, zoom: start.zoom });
          await frame();
        };
        const pictured = () => stage.findOne('.map-picture') !== undefined && !stage.findOne('.map-content').visible();
        const pixels = () => {
          layer.draw();
          const canvas = layer.getCanvas()._canvas;
          return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        };
        const differing = (a, b) => {
          let count = 0;
          for (let i = 0; i < a.length; i += 4) {
            if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 8) count += 1;
          }
          return count;
        };
        const until = async (check, what) => {
          const end = performance.now() + deadline;
          while (!check()) {
            if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
            await frame();
          }
        };
        // At rest the items draw themselves again, once the picture for the next gesture is made.
        const atRest = async () => {
          await until(() => !pictured() && !stage.findOne('.map-picture')?.visible(), 'the items drawn again');
          await h.whenImagesLoaded();
        };
        const steps = [30, 60, 120, 180, 240];
        const before = pixels();
        const seen = [];
        for (const dx of steps) {
          await step(dx);
          seen.push(pictured());
        }
        await atRest();
        const restB = pixels();
        const pinsB = stage.find('.place-marker').filter((pin) => pin.isListening()).length;
        for (const dx of [...steps].reverse().slice(1).concat(0)) await step(dx);
        await atRest();
        const again = pixels();
        // The same pan again, its tiles cached: the picture at its end, taken before the pan can rest.
        let panB = null;
        for (let tries = 0; panB === null && tries < 20; tries++) {
          for (const dx of tries === 0 ? steps : [239, 240]) await step(dx);
          if (pictured()) panB = pixels();
        }
        if (panB === null) throw new Error('no picture during the pan');
        await atRest();
        const marker = h.pagePoint(mapId, { x: 50, y: 1150 });
        // The marker's head, once the layer has drawn the view at rest.
        await frame();
        await frame();
        const hit = stage.getIntersection({ x: marker.x - box.left, y: marker.y - box.top - 22 });
        return {
          seen,
          pinsB,
          total: before.length / 4,
          restAgain: differing(before, again),
          panAtRest: differing(panB, restB),
          pannedAway: differing(before, restB),
          hit: hit?.findAncestor('.map-shape')?.id() ?? null,
        };
      }, { mapId, deadline: DEADLINE_MS });
      // Every step moves a picture, the first included.
      assert.equal(run.seen[0], true);
      assert.equal(run.pinsB, 4, 'the pin brought into view answers the pointer at rest');
      assert.ok(run.pannedAway > 1000, `the pan moved the map (${run.pannedAway} px changed)`);
      assert.equal(run.restAgain, 0, 'back at the start the map is drawn as it was');
      // The picture keeps the plates as they were laid at the step that took it, which depends on
      // where a busy page let the pan rest; at rest a plate near an edge may be laid otherwise.
      // A picture missing items differs by thousands of px.
      assert.ok(run.panAtRest <= run.total / 500, `the picture shows what the items show at rest (${run.panAtRest} of ${run.total} px differ)`);
      assert.equal(run.hit, 'mark1', 'at rest the items answer the pointer');
    });
  });

  it('opens a large map a batch at a time and draws it at rest, after a wheel zoom too, exactly as its items draw themselves', async () => {
    await withTiles({}, async (page) => {
      // 700 shapes and 80 pins with plates, most of them in view, a tenth far beyond it.
      const shapes = await page.evaluate(() => {
        const places = window.__mapsHarness.placesStore.getState();
        for (let i = 0; i < 80; i++) {
          const point = { x: -700 + (i % 10) * 150, y: 700 + Math.floor(i / 10) * 80 };
          places.createPlace({ id: `p${i}`, name: `Miejsce ${i}`, category: ['dom', 'spot', 'teren'][i % 3], location: { basemap: 'main', point } });
        }
        return Array.from({ length: 700 }, (_, i) => {
          const far = i % 10 === 9 ? 20000 : 0;
          const x = -800 + (i % 35) * 45 + far;
          const y = 650 + Math.floor(i / 35) * 35;
          if (i % 3 === 0) return { id: `t${i}`, kind: 'text', color: '#212121', text: `Notatka ${i}`, size: 14, point: { x, y } };
          if (i % 3 === 1) return { id: `m${i}`, kind: 'marker', color: '#fdd835', label: '', icon: 'pin', point: { x, y } };
          return { id: `l${i}`, kind: 'line', color: '#1e88e5', width: 3, arrow: i % 2 === 0, points: [{ x, y }, { x: x + 30, y: y + 12 }] };
        });
      });
      const mapId = await openSeededMap(page, { shapes, showAllPlaces: true, view: { center: { x: 0, y: 1000 }, zoom: 1 } });
      const run = await page.evaluate(async ({ mapId, deadline }) => {
        const h = window.__mapsHarness;
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        const until = async (check, what) => {
          const end = performance.now() + deadline;
          while (!check()) {
            if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
            await frame();
          }
        };
        let stage;
        await until(() => (stage = window.Konva.stages.find((s) => s.findOne('.map-content'))) !== undefined, 'the map');
        const content = stage.findOne('.map-content');
        const layer = stage.findOne('.map-layer');
        const pixels = () => {
          layer.draw();
          const canvas = layer.getCanvas()._canvas;
          return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        };
        const inked = (data) => {
          let count = 0;
          for (let i = 3; i < data.length; i += 4) if (data[i] !== 0) count += 1;
          return count;
        };
        // At rest the layer draws the items as a copy of its own drawing of them, made in slices
        // (while that is made, the last picture or nothing is drawn in their stead).
        const atRest = () =>
          Object.prototype.hasOwnProperty.call(content, 'drawScene') &&
          content.visible() &&
          !stage.findOne('.map-picture')?.visible() &&
          inked(pixels()) > 0;
        const mountedCounts = [];
        await until(() => {
          mountedCounts.push(stage.find('.map-shape').length);
          return atRest();
        }, 'the items drawn at rest');
        const differing = (a, b) => {
          let count = 0;
          for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) count += 1;
          return count;
        };
        // The copy beside the items drawing themselves on the layer.
        const compare = () => {
          const copy = pixels();
          const own = content.drawScene;
          delete content.drawScene;
          const direct = pixels();
          content.drawScene = own;
          return { differ: differing(copy, direct), inked: inked(direct) };
        };
        const opened = compare();
        const marker = h.pagePoint(mapId, { x: -800 + 45, y: 650 });
        const before = h.mapsStore.getState().maps[mapId].view.zoom;
        stage.content.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, clientX: marker.x, clientY: marker.y, bubbles: true, cancelable: true }));
        await until(() => h.mapsStore.getState().maps[mapId].view.zoom > before, 'the wheel zoom');
        await until(() => !content.visible(), 'the hold');
        await until(atRest, 'the items drawn at rest after the zoom');
        const zoomed = compare();
        // The hit graph, drawn in slices after the scene, is whole when asked: as if drawn at once.
        const box = stage.container().getBoundingClientRect();
        const point = h.pagePoint(mapId, { x: -800 + 45, y: 650 });
        const at = { x: point.x - box.left, y: point.y - box.top - 22 };
        layer.batchDraw();
        await frame();
        const sliced = stage.getIntersection(at)?.findAncestor('.map-shape')?.id() ?? null;
        layer.getHitCanvas().getContext().clear();
        window.Konva.Layer.prototype.drawHit.call(layer);
        const whole = stage.getIntersection(at)?.findAncestor('.map-shape')?.id() ?? null;
        return { opened, zoomed, firstMounted: mountedCounts.find((n) => n > 0) ?? 0, mounted: stage.find('.map-shape').length, sliced, whole };
      }, { mapId, deadline: DEADLINE_MS });
      assert.equal(run.opened.differ, 0, 'the opened map is drawn as its items draw themselves');
      assert.equal(run.zoomed.differ, 0, 'the zoomed map is drawn as its items draw themselves');
      assert.ok(run.opened.inked > 10000 && run.zoomed.inked > 10000, `the items are drawn (${run.opened.inked}, ${run.zoomed.inked} px)`);
      assert.ok(run.firstMounted > 0 && run.firstMounted < run.mounted, `mounted in batches (first ${run.firstMounted} of ${run.mounted})`);
      assert.ok(run.mounted <= 630, `the shapes far beyond the view are not mounted (${run.mounted})`);
      assert.ok(run.whole !== null, 'a shape lies under the head of the marker the zoom was about');
      assert.equal(run.sliced, run.whole, 'the hit graph drawn in slices answers as the one drawn at once');
    });
  });

  it('shows every place of the chosen basemap in the all-places dialog and fits the world again when the basemap changes', async () => {
    await withTiles({}, async (page) => {
      await page.evaluate(() => {
        const places = window.__mapsHarness.placesStore.getState();
        places.createPlace({ id: 'm1', name: 'Molo', category: 'spot', location: { basemap: 'main', point: { x: 0, y: 0 } } });
        places.createPlace({ id: 'm2', name: 'Port', category: 'biznes', location: { basemap: 'main', point: { x: 1500, y: 2000 } } });
        places.createPlace({ id: 'c1', name: 'Wyspa', category: 'teren', location: { basemap: 'cayo', point: { x: 4650, y: -5200 } } });
        places.createPlace({ id: 'n1', name: 'Nigdzie', category: 'inne', location: null });
        window.__mapsHarness.openAllPlaces();
      });
      const dialog = page.getByRole('dialog', { name: 'Mapa wszystkich miejsc' });
      await dialog.getByText('Miejsc: 2').waitFor();
      await until(async () => (await countNodes(page, 'place-marker')) === 2, 'two pins');
      // Until the first drag the world stays fitted to the canvas as it changes size.
      const fitted = () =>
        page.evaluate(() => {
          const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-tiles'));
          const square = s?.findOne('.map-tiles')?.getChildren()[0];
          return square ? Math.abs(square.width() - Math.min(s.width(), s.height())) <= 1 : false;
        });
      await until(fitted, 'the world fitted to the canvas');
      await page.setViewportSize({ width: 1100, height: 700 });
      await until(fitted, 'the world fitted again after the resize');
      const canvas = dialog.locator('.apm-canvas');
      const box = await canvas.boundingBox();
      // A drag moves the map; the basemap's change fits the new world in the canvas.
      await page.mouse.move(box.x + 100, box.y + 100);
      await page.mouse.down();
      await page.mouse.move(box.x + 260, box.y + 140, { steps: 4 });
      await page.mouse.up();
      const side = () => page.evaluate(() => window.Konva.stages.find((s) => s.findOne('.map-tiles')).findOne('.map-tiles').getChildren()[0].width());
      const dragged = await side();
      await page.setViewportSize({ width: 1280, height: 800 });
      await until(
        () => page.evaluate((before) => window.Konva.stages.find((s) => s.findOne('.map-tiles')).height() > before, box.height - 2),
        'the map drawn at the larger canvas',
      );
      assert.equal(await side(), dragged);
      await dialog.getByLabel('Podkład').selectOption({ label: 'Cayo Perico' });
      await dialog.getByText('Miejsc: 1').waitFor();
      await until(async () => (await countNodes(page, 'map-grid-fallback')) === 1, 'the grid of Cayo Perico');
      const fit = await page.evaluate(() => {
        const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-grid-fallback'));
        const grid = s.findOne('.map-grid-fallback');
        const side = 8192 * grid.scaleX();
        return { left: grid.x(), top: grid.y(), side, width: s.width(), height: s.height() };
      });
      assert.ok(Math.abs(fit.side - Math.min(fit.width, fit.height)) < 1, JSON.stringify(fit));
      assert.ok(Math.abs(fit.left - (fit.width - fit.side) / 2) < 1, JSON.stringify(fit));
      assert.ok(Math.abs(fit.top - (fit.height - fit.side) / 2) < 1, JSON.stringify(fit));
      await page.screenshot({ path: join(shots, 'all-places.png') });
      await dialog.getByRole('button', { name: 'Zamknij' }).click();
      await dialog.waitFor({ state: 'detached' });
    });
  });

  it('draws the place of a place card showing its map alone', async () => {
    await withTiles({}, async (page) => {
      await seedPlacesAndStations(page);
      await page.evaluate(() => {
        const h = window.__mapsHarness;
        const ws = h.workspaceStore.getState();
        const caseId = ws.createCase('Sprawa karty');
        const boardId = ws.createBoard(caseId, 'Tablica');
        ws.openBoard(boardId);
        const card = { ...h.newPlaceCard({ x: 100, y: 100 }, 'pa'), media: 'map' };
        ws.changeBoard((board) => ({ ...board, elements: [card], viewport: { x: 0, y: 0, scale: 1 } }), { record: false });
      });
      await until(async () => (await countNodes(page, 'place-marker')) === 1, 'the card\'s pin');
      const ids = await page.evaluate(() => {
        const s = window.Konva.stages.find((candidate) => candidate.findOne('.map-view'));
        return s.find('.place-marker').map((node) => node.id());
      });
      assert.deepEqual(ids, ['pa']);
      await page.evaluate(() => window.__mapsHarness.whenImagesLoaded());
      await page.screenshot({ path: join(shots, 'place-card.png') });
    });
  });
});
