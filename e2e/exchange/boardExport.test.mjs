// The board's PNG export mode in Chromium on the application root: started
// from the "Więcej" menu, regions drawn by dragging, their numbers and
// outlines at two zooms, the saved PNG or ZIP, a region far out of view, the
// picture against a screenshot of the same area, cancelling half-way, a
// refused save, the map snippet's sizes, and the bar in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { screenshotDir } from '../support/screenshots.mjs';
import { routeTiles } from '../support/tilePictures.mjs';
import { canvasToPage, seedBoard, setSelection, startBoardHarness } from '../board/boardHarness.mjs';
import { outsideProgram } from '../support/programs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('exchange');
const BOARD_NAME = 'Tablica główna';
const FILE_BASE = 'tablica-tablica-główna';

let harness;
let downloads;
before(async () => {
  harness = await startBoardHarness(join(here, 'boardExport/harness.tsx'), 'morvenna-board-export-');
  downloads = mkdtempSync(join(tmpdir(), 'morvenna-board-export-files-'));
});
after(async () => {
  await harness?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

const withPage = (options, run) => harness.withPage(options, run);

const note = (id, x, y, color = '#fff9c4') => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color, text: `Notatka ${id}`,
});

/** Starts the mode the way the user does: "Więcej", then "Eksport PNG…". */
async function startFromMenu(page) {
  await page.getByRole('button', { name: 'Więcej' }).click();
  await page.getByTestId('export-menu').getByRole('menuitem', { name: 'Eksport PNG…' }).click();
  await page.getByTestId('png-export-bar').waitFor();
}

const exportState = (page) =>
  page.evaluate(() => {
    const { active, busy, regions, progress } = window.__pngHarness.pngExportStore.getState();
    return { active, busy, regions, progress };
  });

const toasts = (page) =>
  page.evaluate(() => window.__boardHarness.workspaceStore.getState().toasts.map((toast) => [toast.kind, toast.text]));

/** Drags on the canvas from one canvas point to another with the left button. */
async function drag(page, from, to) {
  const a = await canvasToPage(page, from);
  const b = await canvasToPage(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2);
  await page.mouse.move(b.x, b.y);
  await page.mouse.up();
}

/** Adds regions straight to the store, and waits until the export layer draws them. */
async function addRegions(page, regions) {
  const total = await page.evaluate((list) => {
    const store = window.__pngHarness.pngExportStore;
    for (const region of list) store.getState().addRegion(region);
    return store.getState().regions.length;
  }, regions);
  await page.waitForFunction((n) => window.Konva.stages[0].find('.export-region').length === n, total);
}

async function chooseQuality(page, name) {
  await page.getByTestId('png-export-bar').getByRole('radio', { name: new RegExp(`^${name}`) }).check();
}

/** Installs a save step in the page that keeps what it is given (or refuses it); returns nothing. */
async function keepSaves(page, answer = 'save') {
  await page.evaluate((how) => {
    window.__saved = [];
    window.__pngHarness.setSaveHandler(async (blob, name) => {
      if (how === 'reject') throw new Error('dysk pełny');
      window.__saved.push({ name, type: blob.type, blob });
      return true;
    });
  }, answer);
}

/** Clicks "Eksportuj" and waits until the export has ended. */
async function runExport(page) {
  await page.getByRole('button', { name: 'Eksportuj' }).click();
  await page.waitForFunction(() => !window.__pngHarness.pngExportStore.getState().busy);
}

/**
 * Puts `window.__pixels`(blob) in the page, which decodes a PNG blob into
 * { width, height, data }. The pixels are read where they are: a picture's
 * pixels sent to the test as a list take seconds of both processes each way.
 */
async function decodeInPage(page) {
  await page.evaluate(() => {
    window.__pixels = async (blob) => {
      const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
  });
}

/** The saved PNGs' count, and the first one's size and how many of its pixels are the card's red: { saved, width, height, red }. */
async function savedRed(page) {
  await decodeInPage(page);
  return page.evaluate(async () => {
    const { width, height, data } = await window.__pixels(window.__saved[0].blob);
    let red = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] < 80 && data[i + 2] < 80) red += 1;
    return { saved: window.__saved.length, width, height, red };
  });
}

describe('PNG export mode', () => {
  it('starts from "Więcej", adds a region of 8 × 8 units but none of 7 × 40', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 400, 300)]);
      await startFromMenu(page);
      assert.equal((await exportState(page)).active, true);
      await drag(page, { x: 100, y: 100 }, { x: 107, y: 140 });
      assert.deepEqual((await exportState(page)).regions, []);
      await drag(page, { x: 100, y: 100 }, { x: 108, y: 108 });
      await page.waitForFunction(() => window.__pngHarness.pngExportStore.getState().regions.length === 1);
      assert.deepEqual((await exportState(page)).regions, [{ x: 100, y: 100, width: 8, height: 8 }]);
      assert.equal(await page.getByTestId('png-export-bar').locator('.png-export-chip-label').textContent(), 'Obszar 1');
    });
  });

  it('keeps the numbers and outlines of the regions at their screen size at zoom 0.5 and 2', async () => {
    const measured = [];
    for (const scale of [0.5, 2]) {
      await withPage({}, async (page) => {
        await seedBoard(page, [note('a', 0, 0)], { x: 40, y: 40, scale });
        await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
        await addRegions(page, [{ x: 10, y: 10, width: 300, height: 200 }]);
        measured.push(
          await page.evaluate(() => {
            const stage = window.Konva.stages[0];
            stage.draw();
            const number = stage.findOne('.export-region-number');
            const outline = stage.findOne('.export-region').findOne('Rect');
            const box = number.getClientRect();
            const origin = stage.findOne('.export-region').getClientRect({ skipStroke: true });
            return {
              text: number.text(),
              height: Math.round(box.height * 10) / 10,
              left: Math.round((box.x - origin.x) * 10) / 10,
              stroke: outline.strokeWidth(),
              scaled: outline.strokeScaleEnabled(),
              dash: outline.dash(),
            };
          }),
        );
      });
    }
    assert.deepEqual(measured[0], measured[1]);
    assert.equal(measured[0].text, '1');
    assert.equal(measured[0].stroke, 2);
    assert.equal(measured[0].scaled, false);
    assert.deepEqual(measured[0].dash, [8, 5]);
  });

  it('downloads one region as "tablica-<name>.png" and three as a ZIP of stored "obszar-1.png" to "obszar-3.png"', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100), note('b', 500, 100)]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [{ x: 80, y: 80, width: 260, height: 200 }]);
      await chooseQuality(page, 'Niska');
      const [one] = await Promise.all([page.waitForEvent('download'), runExport(page)]);
      assert.equal(one.suggestedFilename(), `${FILE_BASE}.png`);
      const png = join(downloads, one.suggestedFilename());
      await one.saveAs(png);
      execFileSync(outsideProgram('pngcheck'), ['-q', png]);
      copyFileSync(png, join(screenDir, 'board-region-export.png'));
      assert.equal((await exportState(page)).active, false, 'a saved export ends the mode');
      assert.deepEqual(await toasts(page), [['info', 'Wyeksportowano.']]);

      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [
        { x: 80, y: 80, width: 260, height: 200 },
        { x: 480, y: 80, width: 260, height: 200 },
        { x: 0, y: 0, width: 40, height: 40 },
      ]);
      await chooseQuality(page, 'Niska');
      const [three] = await Promise.all([page.waitForEvent('download'), runExport(page)]);
      assert.equal(three.suggestedFilename(), `${FILE_BASE}-obszary.zip`);
      const zip = join(downloads, three.suggestedFilename());
      await three.saveAs(zip);
      const listing = execFileSync(outsideProgram('zipinfo'), [zip], { encoding: 'utf8' });
      const entries = listing.split('\n').filter((line) => /obszar-\d\.png$/.test(line));
      assert.deepEqual(entries.map((line) => line.split(/\s+/).at(-1)), ['obszar-1.png', 'obszar-2.png', 'obszar-3.png']);
      assert.ok(entries.every((line) => /\bstor\b/.test(line)), listing);
    });
  });

  it('exports the cards of a region that was panned far out of view', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('far', 100, 100, '#ff0000')]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [{ x: 100, y: 100, width: 220, height: 160 }]);
      // Far away: the card is no longer mounted.
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setViewport({ x: -30000, y: -30000, scale: 1 }));
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-element').length === 0);
      await chooseQuality(page, 'Niska');
      await keepSaves(page);
      await runExport(page);
      const { saved, width, height, red } = await savedRed(page);
      assert.equal(saved, 1);
      assert.deepEqual([width, height], [220, 160]);
      assert.ok(red > width * height * 0.5, `only ${red} of ${width * height} pixels are the card's red`);
    });
  });

  it('waits for a zoom of the view to end before it captures the cards', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('z', 100, 100, '#ff0000')]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [{ x: 100, y: 100, width: 220, height: 160 }]);
      // Out of view, so that the picture shown during the zoom does not hold the card.
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setViewport({ x: -30000, y: -30000, scale: 1 }));
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-element').length === 0);
      await chooseQuality(page, 'Niska');
      await keepSaves(page);
      // A wheel step shows a picture in place of the cards until the zoom settles.
      const hidden = await page.evaluate(() => {
        const canvas = document.querySelector('[data-testid="board-canvas"]');
        const box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, clientX: box.left + 600, clientY: box.top + 400, bubbles: true, cancelable: true }));
        const covered = !window.Konva.stages[0].findOne('.elements-layer').visible();
        document.querySelector('[data-testid="png-export-bar"] button.primary').click();
        return covered;
      });
      assert.equal(hidden, true);
      await page.waitForFunction(() => !window.__pngHarness.pngExportStore.getState().busy);
      const { saved, width, height, red } = await savedRed(page);
      assert.equal(saved, 1);
      assert.ok(red > width * height * 0.5, `only ${red} of ${width * height} pixels are the card's red`);
    });
  });

  it('at scale 1 gives the pixels of a screenshot of the same area, without overlays and selection', async () => {
    await withPage({}, async (page) => {
      const cards = [note('a', 120, 90), note('b', 420, 160, '#c8e6c9'), { id: 'h', kind: 'heading', x: 140, y: 330, width: 420, height: 70, font: 'courier-prime', size: 40, text: 'Sprawa' }];
      await seedBoard(page, cards);
      await setSelection(page, ['a']);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      const region = { x: 100, y: 60, width: 600, height: 380 };
      await addRegions(page, [region]);
      await chooseQuality(page, 'Niska');
      await keepSaves(page);
      await runExport(page);
      await decodeInPage(page);
      // The same area on screen: the mode left, nothing selected, everything but the stage hidden.
      await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection([]));
      await page.waitForFunction(() => window.Konva.stages[0].findOne('Transformer')?.nodes().length === 0);
      await page.addStyleTag({
        content: 'body * { visibility: hidden !important; } .board-canvas .konvajs-content, .board-canvas .konvajs-content * { visibility: visible !important; }',
      });
      await page.evaluate(() => window.Konva.stages[0].draw());
      const origin = await canvasToPage(page, { x: region.x, y: region.y });
      const shot = await page.screenshot({ clip: { ...origin, width: region.width, height: region.height } });
      const { exportedSize, screenSize, off, total, pixels } = await page.evaluate(async (base64) => {
        const exported = await window.__pixels(window.__saved[0].blob);
        const screen = await window.__pixels(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], { type: 'image/png' }));
        let off = 0;
        let total = 0;
        for (let i = 0; i < screen.data.length; i += 4) {
          const d = Math.max(...[0, 1, 2].map((c) => Math.abs(screen.data[i + c] - exported.data[i + c])));
          total += d;
          if (d > 24) off += 1;
        }
        return { exportedSize: [exported.width, exported.height], screenSize: [screen.width, screen.height], off, total, pixels: screen.data.length / 4 };
      }, shot.toString('base64'));
      assert.deepEqual(exportedSize, screenSize);
      assert.ok(off / pixels < 0.002, `${off} of ${pixels} pixels differ`);
      assert.ok(total / pixels < 1.5, `mean difference ${total / pixels}`);
    });
  });

  it('cancelled during the second of three regions saves nothing, says nothing and restores layers and map detail', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [
        note('a', 100, 100),
        { id: 'mw', kind: 'mapWindow', x: 400, y: 100, width: 480, height: 360, mapId: 'none', view: { center: { x: 0, y: 0 }, zoom: 2 } },
        { id: 'edge', kind: 'mapWindow', x: 1000, y: 100, width: 480, height: 360, mapId: 'none', view: { center: { x: 0, y: 0 }, zoom: 2 } },
      ]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      // The second region only touches the edge of "edge": that window stays at detail 1.
      await addRegions(page, [
        { x: 80, y: 80, width: 300, height: 300 },
        { x: 500, y: 150, width: 500, height: 200 },
        { x: 80, y: 500, width: 300, height: 300 },
      ]);
      await chooseQuality(page, 'Średnia');
      await keepSaves(page);
      await page.evaluate(() => {
        const h = window.__pngHarness;
        window.__details = [];
        h.exportDetailStore.subscribe((state) => window.__details.push({ factor: state.factor, ids: [...state.ids] }));
        const stop = h.pngExportStore.subscribe((state) => {
          if (state.progress?.done === 1) {
            stop();
            state.cancel();
          }
        });
      });
      await page.getByRole('button', { name: 'Eksportuj' }).click();
      await page.waitForFunction(() => !window.__pngHarness.pngExportStore.getState().active);
      // Let anything still running come to its end.
      await page.waitForFunction(() => window.__details.length >= 2);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const after = await page.evaluate(() => {
        const stage = window.Konva.stages[0];
        const detail = window.__pngHarness.exportDetailStore.getState();
        return {
          saved: window.__saved.length,
          details: window.__details,
          detail: { factor: detail.factor, ids: [...detail.ids] },
          layers: stage.getLayers().map((layer) => [layer.name(), layer.visible()]),
        };
      });
      assert.equal(after.saved, 0);
      assert.deepEqual(await toasts(page), []);
      assert.deepEqual(after.details, [{ factor: 2, ids: ['mw'] }, { factor: 1, ids: [] }]);
      assert.deepEqual(after.detail, { factor: 1, ids: [] });
      assert.deepEqual(after.layers, [
        ['background-layer', true],
        ['elements-layer', true],
        ['ui-layer', true],
      ]);
    });
  });

  it('keeps the mode and its regions when the save fails, with the failure toast and the layers shown', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100)]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [{ x: 80, y: 80, width: 200, height: 200 }, { x: 300, y: 80, width: 100, height: 100 }]);
      await chooseQuality(page, 'Niska');
      await keepSaves(page, 'reject');
      await runExport(page);
      const state = await exportState(page);
      assert.equal(state.active, true);
      assert.equal(state.regions.length, 2);
      assert.deepEqual(await toasts(page), [['error', 'Nie udało się wyeksportować obrazu.']]);
      const layers = await page.evaluate(() => window.Konva.stages[0].getLayers().map((layer) => [layer.name(), layer.visible()]));
      assert.deepEqual(layers.map(([, visible]) => visible), [true, true, true, true]);
      assert.equal(await page.getByRole('button', { name: 'Eksportuj' }).isEnabled(), true);
    });
  });

  it('says "Wyeksportowano." only when no save step of its own reports the file', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 100, 100)]);
      await page.evaluate(() => window.__pngHarness.runCommand('export.png'));
      await addRegions(page, [{ x: 80, y: 80, width: 100, height: 100 }]);
      await chooseQuality(page, 'Niska');
      await keepSaves(page);
      await runExport(page);
      assert.equal(await page.evaluate(() => window.__saved.length), 1);
      assert.equal((await exportState(page)).active, false);
      assert.deepEqual(await toasts(page), []);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows the bar and the regions in the ${theme} theme`, async () => {
      await withPage({ theme }, async (page) => {
        await seedBoard(page, [note('a', 160, 120), note('b', 520, 160, '#c8e6c9')]);
        await startFromMenu(page);
        await drag(page, { x: 140, y: 100 }, { x: 420, y: 320 });
        await addRegions(page, [{ x: 500, y: 140, width: 260, height: 200 }]);
        assert.deepEqual((await exportState(page)).regions[0], { x: 140, y: 100, width: 280, height: 220 });
        await page.screenshot({ path: join(screenDir, `png-export-mode-${theme}.png`) });
        await chooseQuality(page, 'Wysoka');
        await addRegions(page, [{ x: 0, y: 0, width: 5000, height: 300 }]);
        const size = page.getByTestId('png-export-size');
        assert.equal(await size.getAttribute('role'), 'alert');
        await page.getByTestId('png-export-bar').screenshot({ path: join(screenDir, `png-export-bar-alert-${theme}.png`) });
      });
    });
  }
});

describe('map snippet export', () => {
  it('draws a 300.4 × 200.6 snippet at scale 2 on a hidden 300 × 201 stage into a 600 × 402 PNG, and removes the stage', async () => {
    await withPage({ beforeLoad: routeTiles }, async (page) => {
      await page.waitForFunction(() => window.__pngHarness.mapsStore.getState().ready);
      const mapId = await page.evaluate(() => {
        const ws = window.__boardHarness.workspaceStore.getState();
        const caseId = ws.createCase('Sprawa mapy');
        const maps = window.__pngHarness.mapsStore.getState();
        const id = maps.createMap(caseId, 'Mapa portu');
        maps.changeMap(
          id,
          (map) => ({
            ...map,
            view: { center: { x: 0, y: 1000 }, zoom: 2 },
            shapes: [{ id: 'l', kind: 'line', color: '#e53935', width: 6, arrow: true, points: [{ x: -60, y: 980 }, { x: 60, y: 1020 }] }],
          }),
          { record: false },
        );
        return id;
      });
      const result = await page.evaluate((id) => window.__pngHarness.snippet(id, { x: 0, y: 1000 }, 300.4, 200.6, 2), mapId);
      assert.equal(result.type, 'image/png');
      assert.deepEqual(result.size, { width: 600, height: 402 });
      assert.deepEqual([result.stage.width, result.stage.height], [300, 201]);
      assert.equal(result.stage.hostStyle.replace(/\s/g, ''), 'position:fixed;left:-100000px;top:0px;visibility:hidden;pointer-events:none;');
      assert.equal(result.stagesLeft, 0);
      writeFileSync(join(screenDir, 'map-snippet-export.png'), Buffer.from(result.bytes));
    });
  });
});
