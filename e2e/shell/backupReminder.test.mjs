// The backup reminder in Chromium, on the shell harness: an edit made by real
// input shows the badge "Brak kopii zapasowej" and makes closing the tab ask
// first; a click on the badge downloads the full backup, after which the badge
// goes in this tab and in a second one without a reload, and closing asks
// nothing. Screenshots of the badge and of the settings section in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('shell');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-backup-harness-',
    ready: '.app-shell',
  });
});

after(async () => {
  await app?.close();
});

const badge = (page) => page.getByRole('button', { name: 'Brak kopii zapasowej' });

/** A new case made through the drawer by clicks and typing: a counted change made by real input. */
async function createCaseByHand(page, name) {
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await page.getByRole('button', { name: '+ Nowe quovra' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nowe quovra' });
  await dialog.getByLabel('Nazwa quovr').fill(name);
  await dialog.getByLabel('Nazwa quovr').press('Enter');
  await dialog.waitFor({ state: 'detached' });
}

/** Closing the page as a user would raises the leave-page question; it is dismissed, so the page stays. */
async function closeIsHeld(page) {
  const question = page.waitForEvent('dialog');
  await page.close({ runBeforeUnload: true });
  const dialog = await question;
  assert.equal(dialog.type(), 'beforeunload');
  await dialog.dismiss();
  assert.equal(await page.evaluate(() => document.title), 'Morvenna');
}

/** Closing the page as a user would closes it without a question. */
async function closesFreely(page) {
  let asked = false;
  page.on('dialog', (dialog) => {
    asked = true;
    void dialog.dismiss();
  });
  const closed = page.waitForEvent('close');
  await page.close({ runBeforeUnload: true });
  await closed;
  assert.equal(asked, false);
}

describe('the backup reminder in Chromium', () => {
  it('shows the badge after an edit, holds closing, and goes in both tabs after a full backup', async () => {
    const { page, context } = await app.open({ theme: 'pd' });
    try {
      const other = await context.newPage();
      await other.goto(app.url);
      await other.locator('.app-shell').waitFor();
      assert.equal(await badge(page).count(), 0);

      await createCaseByHand(page, 'Napad na bank');
      await badge(page).waitFor();
      await badge(other).waitFor();
      await closeIsHeld(page);

      const today = await page.evaluate(() => {
        const now = new Date();
        const two = (value) => String(value).padStart(2, '0');
        return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
      });
      const download = page.waitForEvent('download');
      await badge(page).click();
      assert.equal((await download).suggestedFilename(), `quovrant-wszystko-${today}.zip`);
      await badge(page).waitFor({ state: 'detached' });
      await badge(other).waitFor({ state: 'detached' });

      await closesFreely(other);
      await closesFreely(page);
    } finally {
      await context.close();
    }
  });

  it('takes screenshots of the badge and of the settings backup section in both themes', async () => {
    for (const theme of ['pd', 'crime']) {
      await app.withPage({ theme }, async (page) => {
        await page.evaluate(() => {
          const state = window.__shellHarness.workspaceStore.getState();
          const caseId = state.createCase('Napad na jubilera');
          state.openBoard(state.createBoard(caseId, 'Tablica główna'));
        });
        await badge(page).waitFor();
        await page.evaluate(() => document.fonts.ready);
        await badge(page).hover();
        await page.getByRole('tooltip').waitFor();
        await page.locator('.top-bar').screenshot({ path: join(screenDir, `backup-badge-${theme}.png`) });
        await page.screenshot({ path: join(screenDir, `backup-badge-tooltip-${theme}.png`) });
        await page.mouse.move(600, 500);
        await page.getByRole('button', { name: 'Ustawienia' }).first().click();
        const section = page.locator('section[aria-labelledby="settings-backup"]');
        await section.waitFor();
        assert.equal(await section.locator('p.bts-info').textContent(), 'Od ostatniej kopii wprowadzono zmiany, których nie ma w pliku ZIP.');
        await page.screenshot({ path: join(screenDir, `settings-backup-${theme}.png`) });
      });
    }
  });
});
