// A thread edited through the properties panel in Chromium: its label,
// colour, width (a named width and a key on the slider) and layer, each
// change taken back with "Cofnij"; screenshots of the thread's panel in both
// themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { activeBoard, seedBoard } from '../board/boardHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { startThreadsHarness } from './threadsHarness.mjs';

const screenDir = screenshotDir('thread-panel');

let harness;
before(async () => {
  harness = await startThreadsHarness();
});
after(async () => {
  await harness?.close();
});

const note = (id, x, y) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}`,
});

/** A board with two notes joined by a thread, the thread selected and its panel shown. */
async function seedThread(page) {
  await seedBoard(page, [
    note('A', 80, 120),
    note('B', 520, 260),
    { id: 'T', kind: 'connection', fromId: 'A', toId: 'B', color: '#c0392b', label: '' },
  ]);
  await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection(['T']));
  const panel = page.locator('.props-panel');
  await panel.getByRole('heading', { name: 'Właściwości' }).waitFor();
  return panel;
}

const storedThread = async (page) => (await activeBoard(page)).elements.find((element) => element.id === 'T');

/** Waits until the stored thread passes the check (an expression over `t`). */
async function waitForThread(page, check) {
  await page.waitForFunction((source) => {
    const state = window.__boardHarness.workspaceStore.getState();
    const thread = state.boards[state.activeBoardId].elements.find((element) => element.id === 'T');
    return new Function('t', `return ${source}`)(thread);
  }, check);
}

async function undoUntil(page, check) {
  await page.getByRole('button', { name: 'Cofnij' }).click();
  await waitForThread(page, check);
}

describe('a thread in the properties panel', () => {
  it('takes a label, colour, width and layer from the panel, and "Cofnij" takes each back', async () => {
    await harness.withPage({ theme: 'pd' }, async (page) => {
      const panel = await seedThread(page);

      const label = panel.getByRole('textbox', { name: 'Etykieta' });
      await label.click();
      await label.pressSequentially('Widziani razem');
      await label.press('Enter');
      await waitForThread(page, "t.label === 'Widziani razem'");
      assert.notEqual(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Etykieta');

      await panel.getByRole('button', { name: 'Kolor niebieski' }).click();
      await waitForThread(page, "t.color === '#1f6fd0'");
      assert.equal(await panel.getByRole('button', { name: 'Kolor niebieski' }).getAttribute('aria-pressed'), 'true');

      // The canvas draws the thread 2 px wider: the theme's 2 px, then 4 px.
      const drawnWidth = () =>
        page.evaluate(() => window.Konva.stages[0].find('.board-connection').find((node) => node.id() === 'T')?.strokeWidth());
      const before = await drawnWidth();
      await panel.getByRole('button', { name: 'Gruba', exact: true }).click();
      await waitForThread(page, 't.width === 4');
      await page.waitForFunction(
        (width) => window.Konva.stages[0].find('.board-connection').find((node) => node.id() === 'T')?.strokeWidth() === width,
        before + 2,
      );

      const slider = panel.getByRole('slider', { name: 'Grubość suwak' });
      await slider.focus();
      await slider.press('ArrowRight');
      await waitForThread(page, 't.width === 4.5');

      await panel.getByRole('button', { name: 'Nad kartami' }).click();
      await waitForThread(page, "t.layer === 'above'");

      await undoUntil(page, 't.layer === undefined');
      await undoUntil(page, 't.width === 4');
      await undoUntil(page, 't.width === undefined');
      await undoUntil(page, "t.color === '#c0392b'");
      await undoUntil(page, "t.label === ''");
      assert.equal(await page.getByRole('button', { name: 'Cofnij' }).isDisabled(), true);
      assert.equal((await storedThread(page)).label, '');
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows the thread's panel in the ${theme} theme`, async () => {
      await harness.withPage({ theme, viewport: { width: 1280, height: 900 } }, async (page) => {
        const panel = await seedThread(page);
        await panel.getByRole('button', { name: 'Normalna' }).click();
        await waitForThread(page, 't.width === 2');
        await panel.screenshot({ path: join(screenDir, `thread-panel-${theme}.png`) });
      });
    });
  }
});
