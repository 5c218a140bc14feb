// The user guide in Chromium: its three openers and three ways out, the
// contents scrolling the pane without touching the address, Escape from
// anywhere, the shortcut table, the narrow layout, and both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('help');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-help-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

const guide = (page) => page.getByRole('dialog', { name: 'Jak używać?' });
const pane = (page) => page.locator('.help-content');

async function openFromRail(page) {
  await page.locator('.rail-btn.help-open').click();
  await guide(page).waitFor();
}

/** One case with one empty board, open in its tab. */
function openEmptyBoard(page) {
  return page.evaluate(() => {
    const { workspaceStore, openDocument } = window.__helpHarness;
    const caseId = workspaceStore.getState().createCase('Sprawa');
    openDocument({ kind: 'board', id: workspaceStore.getState().createBoard(caseId, 'Tablica') });
  });
}

/** Waits until the pane's scroll position has held still for half a second. */
async function scrollSettled(page) {
  const deadline = Date.now() + 30_000;
  let last = null;
  let still = 0;
  while (still < 4) {
    assert.ok(Date.now() < deadline, "the guide's pane kept scrolling");
    const top = await pane(page).evaluate((el) => el.scrollTop);
    still = top === last ? still + 1 : 0;
    last = top;
    await page.waitForTimeout(150);
  }
}

describe('opening and closing', () => {
  it('opens from the rail, the palette and the quick-start panel, closes three ways, and opens again at its first section', async () => {
    await app.withPage({}, async (page) => {
      await openEmptyBoard(page);
      const closers = [
        ['Zamknij', () => guide(page).getByRole('button', { name: 'Zamknij' }).click()],
        ['backdrop', () => page.locator('.modal-backdrop').click({ position: { x: 5, y: 5 } })],
        ['Escape', () => page.keyboard.press('Escape')],
      ];
      const openers = [
        ['rail', () => openFromRail(page)],
        [
          'palette',
          async () => {
            await page.getByRole('button', { name: 'Szukaj' }).click();
            const input = page.getByRole('combobox', { name: 'Szukaj quovr, osób, miejsc i poleceń' });
            await input.fill('Jak używać');
            await page.getByRole('option', { name: /Jak używać\?/ }).first().waitFor();
            await page.keyboard.press('Enter');
          },
        ],
        ['quick start', () => page.getByTestId('quick-start').getByRole('button', { name: 'Jak używać?' }).click()],
      ];
      for (const [openerName, open] of openers) {
        for (const [closerName, close] of closers) {
          await open();
          await guide(page).waitFor();
          assert.equal(await pane(page).evaluate((el) => el.scrollTop), 0, `${openerName}: starts at the top`);
          assert.equal(
            await page.evaluate(() => document.activeElement?.textContent),
            'Zamknij',
            `${openerName}: the focus starts on "Zamknij"`,
          );
          // Scroll away, so that the next opening shows it starts afresh.
          await page.getByRole('link', { name: 'Zapis' }).click();
          await page.waitForFunction(() => document.querySelector('.help-content').scrollTop > 0);
          await close();
          await guide(page).waitFor({ state: 'detached' });
          assert.equal(await page.locator('.help-dialog').count(), 0, `${openerName} / ${closerName}`);
        }
      }
    });
  });

  it('closes on Escape with the focus outside it and another dialog over it', async () => {
    await app.withPage({}, async (page) => {
      await openFromRail(page);
      await page.evaluate(() => {
        const other = document.createElement('div');
        other.setAttribute('role', 'dialog');
        other.setAttribute('aria-modal', 'true');
        other.innerHTML = '<button type="button">Inny</button>';
        document.body.append(other);
        other.querySelector('button').focus();
      });
      assert.equal(await page.evaluate(() => document.activeElement?.closest('.help-dialog')), null);
      await page.evaluate(() => {
        window.addEventListener('keydown', (event) => (window.__escapePrevented = event.defaultPrevented), { once: true });
      });
      await page.keyboard.press('Escape');
      await guide(page).waitFor({ state: 'detached' });
      assert.equal(await page.evaluate(() => window.__escapePrevented), true);
    });
  });
});

describe('contents and table', () => {
  it('lists 32 links, and "Stacje BTS" scrolls its section to the top of the pane without changing the address', async () => {
    await app.withPage({}, async (page) => {
      await openFromRail(page);
      const links = page.locator('.help-toc a');
      assert.equal(await links.count(), 32);
      assert.equal(await links.last().textContent(), 'Skróty klawiszowe');
      assert.equal(await links.last().getAttribute('href'), '#help-skroty');
      const before = await page.evaluate(() => location.href);
      await page.locator('.help-toc').getByRole('link', { name: 'Stacje BTS', exact: true }).click();
      await page.waitForFunction(() => document.querySelector('.help-content').scrollTop > 0);
      await scrollSettled(page);
      const gap = await page.evaluate(() => {
        const top = document.querySelector('.help-content').getBoundingClientRect().top;
        return document.getElementById('help-bts').getBoundingClientRect().top - top;
      });
      assert.ok(Math.abs(gap) <= 1, `the section starts ${gap} px from the pane's top`);
      assert.equal(await page.evaluate(() => document.getElementById('help-bts').getAttribute('aria-labelledby')), 'help-h-bts');
      assert.equal(await page.evaluate(() => location.href), before);
    });
  });

  it('shows 40 shortcut rows, each keys text inside kbd', async () => {
    await app.withPage({}, async (page) => {
      await openFromRail(page);
      const rows = page.locator('.help-shortcuts tbody tr');
      assert.equal(await rows.count(), 40);
      const keys = await rows.evaluateAll((trs) => trs.map((tr) => tr.querySelector('td:first-child > kbd')?.textContent ?? null));
      assert.equal(keys.filter((text) => !text).length, 0);
      assert.equal(keys[0], '1 – 7');
      assert.equal(keys[39], '!');
      assert.deepEqual(await page.locator('.help-shortcuts thead th').allTextContents(), ['Skrót', 'Działanie']);
    });
  });
});

describe('layout and themes', () => {
  it('puts the contents above the pane at 640 px, at most 28 % of the viewport high', async () => {
    const { page, context } = await app.open({ viewport: { width: 640, height: 800 } });
    try {
      await openFromRail(page);
      const [toc, content] = await Promise.all([page.locator('.help-toc').boundingBox(), page.locator('.help-content').boundingBox()]);
      assert.ok(toc.y + toc.height <= content.y + 1, 'the contents stand above the pane');
      assert.ok(toc.height <= 0.28 * 800 + 0.5, `the contents are ${toc.height} px high`);
      await page.screenshot({ path: join(screenDir, 'help-640-pd.png') });
    } finally {
      await context.close();
    }
  });

  it('shows the same texts in both themes', async () => {
    const texts = {};
    for (const theme of ['pd', 'crime']) {
      await app.withPage({ theme }, async (page) => {
        await openFromRail(page);
        texts[theme] = await guide(page).innerText();
        await page.screenshot({ path: join(screenDir, `help-${theme}.png`) });
        await page.locator('.help-toc').getByRole('link', { name: 'Skróty klawiszowe' }).click();
        await page.waitForFunction(() => document.querySelector('.help-content').scrollTop > 0);
        await scrollSettled(page);
        await page.screenshot({ path: join(screenDir, `help-shortcuts-${theme}.png`) });
      });
    }
    assert.ok(texts.pd.includes('Stacje BTS'));
    assert.equal(texts.crime, texts.pd);
  });
});
