// What floats over the board, in Chromium on the application root: the quick
// start of an empty board, the same photo file chosen twice, pasted and
// dropped images and a dropped recording through the page's own imports,
// dragging on the minimap, the presentation bar's buttons, and screenshots of
// the overlays in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { activeBoard, canvasToPage, seedBoard, startBoardHarness } from './boardHarness.mjs';

const screenDir = screenshotDir('board');
const THEMES = ['pd', 'crime'];

let harness;
before(async () => {
  harness = await startBoardHarness();
});
after(async () => {
  await harness?.close();
});

const withPage = (options, run) => harness.withPage(options, run);

const note = (id, x, y) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}`,
});

/** Twelve notes in a grid of four columns: enough for the minimap to show by itself. */
const twelveNotes = () => Array.from({ length: 12 }, (_, i) => note(`n${i}`, (i % 4) * 320, Math.floor(i / 4) * 260));

/** The kinds of the active board's elements, once there are `count` of them. */
async function kindsWhenCount(page, count) {
  const handle = await page.waitForFunction((n) => {
    const state = window.__boardHarness.workspaceStore.getState();
    const elements = state.boards[state.activeBoardId].elements;
    return elements.length === n ? elements.map((element) => element.kind) : null;
  }, count);
  return handle.jsonValue();
}

/** A 48 × 32 PNG drawn by the page, as base64. */
function pngBase64(page) {
  return page.evaluate(async () => {
    const canvas = new OffscreenCanvas(48, 32);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#2f6fb5';
    ctx.fillRect(0, 0, 48, 32);
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
}

/** The translation and scale the minimap draws the cards with. */
async function minimapDrawing(page) {
  const transform = await page.locator('.minimap-el').getAttribute('transform');
  const [ox, oy, scale] = transform.match(/-?\d+(?:\.\d+)?(?:e[+-]?\d+)?/g).map(Number);
  return { ox, oy, scale, transform };
}

const viewport = async (page) => (await activeBoard(page)).viewport;

describe('quick start', () => {
  it('shows on an empty board, goes with the first element, returns when the last is deleted and hides while presenting', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, []);
      const quick = page.getByTestId('quick-start');
      await quick.waitFor();
      await quick.getByRole('button', { name: 'Notatka' }).click();
      assert.deepEqual(await kindsWhenCount(page, 1), ['note']);
      await quick.waitFor({ state: 'detached' });
      // The new note's editor is open; left blank with Escape, the note goes and the panel comes back.
      await page.getByRole('textbox', { name: 'Edycja tekstu' }).waitFor();
      await page.keyboard.press('Escape');
      await kindsWhenCount(page, 0);
      await quick.waitFor();
      await page.evaluate(() => window.__boardHarness.presentationStore.getState().enter());
      await page.getByTestId('presentation-bar').waitFor();
      await quick.waitFor({ state: 'detached' });
      await page.evaluate(() => window.__boardHarness.presentationStore.getState().exit());
      await quick.waitFor();
    });
  });
});

describe('photos from files', () => {
  it('inserts the same file chosen twice in a row twice', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 600, 500)]);
      const buffer = Buffer.from(await pngBase64(page), 'base64');
      const photoButton = page.getByRole('toolbar', { name: 'Przybornik' }).getByRole('button', { name: 'Zdjęcie', exact: true });
      // Measured with nothing selected: the properties panel of a selected photo docks beside the canvas and narrows it.
      const stage = await page.locator('[data-testid="board-canvas"]').boundingBox();
      for (const count of [2, 3]) {
        await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection([]));
        await page.locator('.props-panel').waitFor({ state: 'detached' });
        await page.waitForFunction((width) => window.Konva.stages[0].width() === width, stage.width);
        const chooser = page.waitForEvent('filechooser');
        await photoButton.click();
        await (await chooser).setFiles({ name: 'zrzut.png', mimeType: 'image/png', buffer });
        assert.deepEqual(await kindsWhenCount(page, count), ['note', ...Array(count - 1).fill('photo')]);
      }
      const photos = (await activeBoard(page)).elements.filter((element) => element.kind === 'photo');
      assert.notEqual(photos[0].imageId, photos[1].imageId);
      // Both 160 left and 120 above the view's centre; a 48 × 32 image makes a 320 × 213 photo.
      for (const photo of photos) {
        assert.deepEqual([photo.x, photo.y], [stage.width / 2 - 160, stage.height / 2 - 120]);
        assert.deepEqual([photo.width, Math.round(photo.height)], [320, 213]);
      }
    });
  });

  it('turns a pasted image and a dropped one into photos, and a dropped recording into a card after them', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('a', 600, 500)]);
      await page.evaluate(() => window.__boardHarness.setBoardMediaImport(null));
      const png = await pngBase64(page);
      await page.evaluate((base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], 'wklejony.png', { type: 'image/png' }));
        document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, png);
      assert.deepEqual(await kindsWhenCount(page, 2), ['note', 'photo']);

      const at = await canvasToPage(page, { x: 200, y: 150 });
      await page.evaluate(
        ({ base64, x, y }) => {
          const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          const data = new DataTransfer();
          data.items.add(new File([bytes], 'upuszczony.png', { type: 'image/png' }));
          data.items.add(new File(['v'], 'film.mp4', { type: 'video/mp4' }));
          const target = document.querySelector('[data-testid="board-canvas"]');
          const init = { dataTransfer: data, clientX: x, clientY: y, bubbles: true, cancelable: true };
          target.dispatchEvent(new DragEvent('dragover', init));
          target.dispatchEvent(new DragEvent('drop', init));
        },
        { base64: png, ...at },
      );
      // The photo and the recording are imported side by side: either may come first.
      assert.deepEqual((await kindsWhenCount(page, 4)).sort(), ['note', 'photo', 'photo', 'recording']);
      const added = (await activeBoard(page)).elements.slice(2);
      const dropped = added.find((element) => element.kind === 'photo');
      const recording = added.find((element) => element.kind === 'recording');
      assert.deepEqual([dropped.x, dropped.y], [200, 150]);
      // The bytes are no video: stored all the same, as a card 30 further on.
      assert.deepEqual([recording.title, recording.x, recording.y], ['film', 230, 180]);
    });
  });
});

describe('minimap', () => {
  it('moves the view under a drag while its own scale stays, even past the content', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, twelveNotes(), { x: 100, y: 60, scale: 0.5 });
      const minimap = page.getByTestId('minimap');
      await minimap.waitFor();
      const box = await minimap.locator(':scope > svg').boundingBox();
      const stage = await page.locator('[data-testid="board-canvas"]').boundingBox();
      const before = await minimapDrawing(page);

      await page.mouse.move(box.x + 40, box.y + 50);
      await page.mouse.down();
      // Far to the right: the view frame leaves the content behind.
      const last = { x: 155, y: 20 };
      await page.mouse.move(box.x + last.x, box.y + last.y, { steps: 8 });
      const during = await minimapDrawing(page);
      assert.equal(during.transform, before.transform);
      const moved = await viewport(page);
      // The board point under the pointer is at the stage's centre, the zoom unchanged.
      const world = { x: (last.x - before.ox) / before.scale, y: (last.y - before.oy) / before.scale };
      assert.equal(moved.scale, 0.5);
      assert.ok(Math.abs(moved.x - (stage.width / 2 - world.x * 0.5)) < 0.01, JSON.stringify(moved));
      assert.ok(Math.abs(moved.y - (stage.height / 2 - world.y * 0.5)) < 0.01, JSON.stringify(moved));
      await page.mouse.up();
      // Released: the picture fits content and view again.
      await page.waitForFunction((old) => document.querySelector('.minimap-el').getAttribute('transform') !== old, before.transform);
      assert.deepEqual(await viewport(page), moved);
    });
  });

  it('hides with its button until Shift+M brings it back', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, twelveNotes(), { x: 100, y: 60, scale: 0.5 });
      const minimap = page.getByTestId('minimap');
      await minimap.hover();
      const hide = minimap.getByRole('button', { name: 'Ukryj minimapę' });
      await hide.click();
      await minimap.waitFor({ state: 'detached' });
      assert.deepEqual(await viewport(page), { x: 100, y: 60, scale: 0.5 });
      await page.keyboard.press('Shift+M');
      await minimap.waitFor();
    });
  });
});

describe('presentation bar', () => {
  it('disables "Poprzednia tablica" on the first board and "Następna tablica" on the last', async () => {
    await withPage({}, async (page) => {
      await page.evaluate(() => {
        const { workspaceStore, openDocument } = window.__boardHarness;
        const caseId = workspaceStore.getState().createCase('Sprawa');
        const first = workspaceStore.getState().createBoard(caseId, 'Pierwsza');
        workspaceStore.getState().createBoard(caseId, 'Druga');
        workspaceStore.getState().createBoard(caseId, 'Trzecia');
        openDocument({ kind: 'board', id: first });
        window.__boardHarness.presentationStore.getState().enter();
      });
      const bar = page.getByTestId('presentation-bar');
      const previous = bar.getByRole('button', { name: 'Poprzednia tablica' });
      const next = bar.getByRole('button', { name: 'Następna tablica' });
      const position = bar.locator('.presentation-pos');
      const expectState = async (text, previousOn, nextOn) => {
        await bar.locator('.presentation-pos', { hasText: text }).waitFor();
        assert.deepEqual([await previous.isEnabled(), await next.isEnabled()], [previousOn, nextOn]);
      };
      await expectState('1 / 3', false, true);
      await next.click();
      await expectState('2 / 3', true, true);
      await next.click();
      await expectState('3 / 3', true, false);
      assert.equal(await bar.locator('.presentation-title').textContent(), 'Trzecia');
      await previous.click();
      await expectState('2 / 3', true, true);
      assert.equal(await position.textContent(), '2 / 3');
      await bar.getByRole('button', { name: 'Zakończ prezentację' }).click();
      await bar.waitFor({ state: 'detached' });
      assert.equal(await page.evaluate(() => window.__boardHarness.presentationStore.getState().on), false);
    });
  });
});

describe('screenshots', () => {
  for (const theme of THEMES) {
    it(`shows the overlays in the ${theme} theme`, async () => {
      await withPage({ theme }, async (page) => {
        await seedBoard(page, []);
        await page.getByTestId('quick-start').waitFor();
        await page.screenshot({ path: join(screenDir, `overlays-empty-${theme}.png`) });

        await page.evaluate((elements) => {
          const { workspaceStore } = window.__boardHarness;
          workspaceStore.getState().changeBoard((board) => ({ ...board, elements, viewport: { x: -150, y: -100, scale: 0.8 } }), {
            record: false,
          });
        }, twelveNotes().map((element, z) => ({ rotation: 0, z, ...element })));
        const minimap = page.getByTestId('minimap');
        await minimap.hover();
        await minimap.getByRole('button', { name: 'Ukryj minimapę' }).waitFor();
        await page.screenshot({ path: join(screenDir, `overlays-minimap-${theme}.png`) });

        await page.evaluate(() => window.__boardHarness.presentationStore.getState().enter());
        await page.getByTestId('presentation-bar').waitFor();
        await minimap.waitFor({ state: 'detached' });
        await page.screenshot({ path: join(screenDir, `overlays-presenting-${theme}.png`) });
      });
    });
  }
});
