// The date fields in Chromium: picking with the calendar and the typed time,
// a refused typed date brought back with Escape, and screenshots of both
// themes with the calendar open.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('date-fields');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-date-fields-',
    ready: (page) => page.getByRole('dialog', { name: 'Wydarzenie' }).waitFor(),
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on the harness in the theme. */
function withTheme(theme, run) {
  return app.withPage({ viewport: { width: 900, height: 900 }, query: `?theme=${theme}` }, run);
}

describe('date fields in Chromium', () => {
  it('picks today, a day and a typed time without closing the calendar', async () => {
    await withTheme('pd', async (page) => {
      await page.getByRole('button', { name: 'Kiedy: brak' }).click();
      await page.getByRole('button', { name: 'Dziś' }).click();
      const value = page.getByRole('button', { name: /^Kiedy: / });
      await page.getByRole('button', { name: 'Kiedy: 07.03.2024 00:00' }).waitFor();
      await page.getByRole('button', { name: '12.03.2024' }).click();
      await page.getByRole('button', { name: 'Kiedy: 12.03.2024 00:00' }).waitFor();
      const time = page.getByLabel('Kiedy — godzina');
      await time.fill('7:05');
      await time.press('Enter');
      await page.getByRole('button', { name: 'Kiedy: 12.03.2024 07:05' }).waitFor();
      assert.equal(await value.getAttribute('aria-expanded'), 'true');
      assert.equal(await time.inputValue(), '07:05');
      await time.fill('24:00');
      await time.press('Enter');
      assert.equal(await time.getAttribute('aria-invalid'), 'true');
      assert.equal(await value.textContent(), '12.03.2024 07:05');
      // The pressed day and today stand out in the grid.
      assert.equal(await page.locator('.dt-day[aria-pressed="true"]').getAttribute('aria-label'), '12.03.2024');
      assert.equal(await page.locator('.dt-day.today').getAttribute('aria-label'), '07.03.2024');
      await page.screenshot({ path: join(screenDir, 'date-picker-pd.png') });
    });
  });

  it('refuses an impossible typed date and brings the value back on Escape', async () => {
    await withTheme('crime', async (page) => {
      const field = page.getByRole('textbox', { name: 'Od', exact: true });
      assert.equal(await field.inputValue(), '01.03.2024 08:00');
      await field.fill('31.02.2024 10:00');
      await field.press('Enter');
      assert.equal(await page.getByRole('alert').textContent(), 'Niepoprawna data.');
      assert.equal(await field.getAttribute('aria-invalid'), 'true');
      await field.fill('01.01.2020 10:00');
      await field.press('Enter');
      assert.equal(await page.getByRole('alert').textContent(), 'Zakres może mieć najwyżej 2 lata.');
      await page.getByRole('button', { name: 'Do: brak' }).click();
      await page.getByRole('button', { name: 'Wczoraj' }).click();
      await page.screenshot({ path: join(screenDir, 'date-fields-crime.png') });
      await field.press('Escape');
      assert.equal(await field.inputValue(), '01.03.2024 08:00');
      assert.equal(await page.getByRole('alert').count(), 0);
      await field.fill('2.3.2024 9:30');
      await field.blur();
      assert.equal(await field.inputValue(), '02.03.2024 09:30');
    });
  });
});
