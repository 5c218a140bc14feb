// The mention text area in Chromium: real typing and caret, the list placed
// under the text area, Escape closing only the list, and a rename through the
// store reaching a board note 800 ms later.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('mention');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'mentionHarness/harness.tsx'), {
    prefix: 'morvenna-mention-harness-',
    ready: (page) => page.waitForFunction(() => window.__mentionHarness !== undefined),
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on the harness with two persons and a place in the registry. */
function withRegistry(run) {
  return app.withPage({ viewport: { width: 900, height: 600 } }, async (page) => {
    await page.evaluate(() => {
      const { personsStore, placesStore } = window.__mentionHarness;
      personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski', family: 'Ballasowie' });
      personsStore.getState().createPerson({ firstName: 'Janina', lastName: 'Nowak' });
      placesStore.getState().createPlace({ name: 'Bar Pod Mostem' });
    });
    await run(page);
  });
}

describe('mention text area in Chromium', () => {
  it('lists persons under the text, inserts the chosen one and closes only the list on Escape', async () => {
    await withRegistry(async (page) => {
      const area = page.getByRole('textbox', { name: 'Notatka' });
      await area.click();
      await page.keyboard.type('Spotkanie z @Ja');
      const list = page.getByRole('listbox', { name: 'Osoby' });
      await list.waitFor();
      assert.deepEqual(await page.getByRole('option').allTextContents(), [
        'Jan Kowalski · Ballasowie',
        'Janina Nowak',
      ]);
      const [areaBox, listBox] = [await area.boundingBox(), await list.boundingBox()];
      assert.equal(Math.round(listBox.x), Math.round(areaBox.x));
      assert.equal(Math.round(listBox.y), Math.round(areaBox.y + areaBox.height + 2));
      await page.screenshot({ path: join(screenDir, 'mention-list.png') });

      await page.keyboard.press('Enter');
      assert.equal(await area.inputValue(), 'Spotkanie z @Jan Kowalski ');
      assert.equal(await area.evaluate((node) => node.selectionStart), 'Spotkanie z @Jan Kowalski '.length);
      assert.equal(await list.count(), 0);

      await page.keyboard.type('w !bar');
      await page.getByRole('listbox', { name: 'Miejsca' }).waitFor();
      await page.screenshot({ path: join(screenDir, 'mention-places.png') });
      await page.keyboard.press('Escape');
      assert.equal(await page.getByRole('listbox').count(), 0);
      assert.equal(await page.getByRole('dialog').count(), 1);
      await page.keyboard.press('Escape');
      await page.getByText('Zamknięto').waitFor();
    });
  });

  it('keeps a picked twin in the lists and a rename reaches a board note 800 ms later', async () => {
    await withRegistry(async (page) => {
      const twin = await page.evaluate(() => {
        const { personsStore, workspaceStore } = window.__mentionHarness;
        const id = personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski' });
        const state = workspaceStore.getState();
        const caseId = state.createCase('Sprawa');
        const boardId = state.createBoard(caseId, 'Tablica');
        const jan = Object.values(personsStore.getState().persons).find((p) => p.family === 'Ballasowie');
        workspaceStore.getState().changeBoard(
          (board) => ({
            ...board,
            elements: [
              { id: 'n', kind: 'note', x: 0, y: 0, width: 200, height: 120, rotation: 0, z: 1, text: 'Widziano @Jan Kowalski.', font: 'caveat', color: '#fff', mentions: [jan.id] },
            ],
          }),
          { boardId },
        );
        window.__board = boardId;
        window.__jan = jan.id;
        return id;
      });
      const area = page.getByRole('textbox', { name: 'Notatka' });
      await area.click();
      await page.keyboard.type('@Jan K');
      await page.getByRole('listbox', { name: 'Osoby' }).waitFor();
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      const lists = JSON.parse(await page.getByTestId('lists').textContent());
      assert.deepEqual(lists.mentions, [twin]);

      // The note is read in the same task as the rename: the rename reaches it only 800 ms later,
      // and a busy machine can take longer than that between two calls from here.
      const textAtOnce = await page.evaluate(() => {
        const { personsStore, workspaceStore } = window.__mentionHarness;
        personsStore.getState().updatePerson(window.__jan, { firstName: 'Janusz' });
        return workspaceStore.getState().boards[window.__board].elements[0].text;
      });
      assert.equal(textAtOnce, 'Widziano @Jan Kowalski.');
      await page.waitForFunction(
        () => window.__mentionHarness.workspaceStore.getState().boards[window.__board].elements[0].text === 'Widziano @Janusz Kowalski.',
        undefined,
        { timeout: 60000 },
      );
    });
  });
});
