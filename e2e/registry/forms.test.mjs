// The person and place forms in Chromium: shared numbers joined by a thread,
// an own place icon measured in real graphemes, and screenshots of both forms
// in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('registry-forms');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'formsHarness/harness.tsx'), { prefix: 'morvenna-forms-', ready: '[role="dialog"]', reuse: true });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page, errors) on the harness showing `form` ("person" or "place") in the theme. */
function withForm(form, theme, run) {
  return app.withPage({ theme, viewport: { width: 720, height: 1500 }, query: `?form=${form}` }, async (page, errors) => {
    await page.getByRole('dialog', { name: form === 'place' ? 'Miejsce' : 'Kartoteka' }).waitFor();
    await run(page, errors);
  });
}

describe('registry forms in Chromium', () => {
  it('joins the persons sharing a number with a labelled thread once', async () => {
    await withForm('person', 'pd', async (page) => {
      const first = page.getByRole('textbox', { name: 'Imię' });
      assert.equal(await first.evaluate((node) => node === document.activeElement), true);
      const line = page.locator('.pe-shared');
      assert.equal(await line.textContent(), 'Ten sam numer (555-0101): Ewa Lis Połącz nitką');
      await line.getByRole('button', { name: 'Połącz nitką z Ewa Lis' }).click();
      await page.waitForFunction(() => window.__formsHarness.workspaceStore.getState().toasts.length === 1);
      await line.getByRole('button', { name: 'Połącz nitką z Ewa Lis' }).click();
      await page.waitForFunction(() => window.__formsHarness.workspaceStore.getState().toasts.length === 2);
      const outcome = await page.evaluate(() => {
        const { workspaceStore } = window.__formsHarness;
        const state = workspaceStore.getState();
        const board = state.boards[state.activeBoardId];
        return {
          toasts: state.toasts.map((toast) => toast.text),
          labels: board.elements.filter((e) => e.kind === 'connection').map((e) => e.label),
        };
      });
      assert.deepEqual(outcome, {
        toasts: ['Połączono nitką z numerem.', 'Te karty są już połączone nitką.'],
        labels: ['', '555-0101'],
      });
    });
  });

  it('refuses an own icon of three emoji and takes one of two', async () => {
    await withForm('place', 'pd', async (page) => {
      await page.getByRole('button', { name: 'Zmień ikonę' }).click();
      const own = page.getByRole('textbox', { name: 'Własna ikona' });
      const set = page.getByRole('button', { name: 'Ustaw' });
      await own.fill('🚓🚓🚓');
      assert.equal(await set.isDisabled(), true);
      assert.equal(await set.getAttribute('title'), 'Jeden emoji lub znak (maks. 2)');
      await own.fill('🚓🚨');
      await own.press('Enter');
      await page.getByRole('img', { name: 'Ikona miejsca' }).filter({ hasText: '🚓🚨' }).waitFor();
      assert.equal(await page.evaluate(() => window.__formsHarness.placesStore.getState().places[window.__formsHarness.bar].icon), '🚓🚨');
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows both forms in the ${theme} theme`, async () => {
      for (const form of ['person', 'place']) {
        await withForm(form, theme, async (page, errors) => {
          if (form === 'place') {
            await page.getByRole('button', { name: 'Zmień ikonę' }).click();
            await page.getByRole('button', { name: 'Przypnij na mapie' }).click();
            await page.getByText('Brak map — utwórz mapę w quovrach.').waitFor();
          }
          await page.locator('.pe-list button.pe-jump').first().waitFor();
          await page.waitForFunction(() => {
            const img = document.querySelector('.pe-preview img');
            return img instanceof HTMLImageElement && img.complete && img.naturalWidth > 0;
          });
          await page.getByRole('dialog').screenshot({ path: join(screenDir, `${form}-form-${theme}.png`) });
          if (form === 'person') {
            // In the wide dialog the relation row stays one line: search, person, label and "Dodaj".
            const boxes = await page
              .locator('.pe-relations .pe-add > *')
              .evaluateAll((controls) => controls.map((control) => control.getBoundingClientRect().toJSON()));
            assert.equal(boxes.length, 4);
            const lowestTop = Math.max(...boxes.map((box) => box.top));
            const highestBottom = Math.min(...boxes.map((box) => box.bottom));
            assert.ok(lowestTop < highestBottom, JSON.stringify(boxes));
          }
          assert.deepEqual(errors, []);
        });
      }
    });
  }
});
