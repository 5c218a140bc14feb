// Timelines in Chromium on the application root: "Nowa oś czasu" from the
// case drawer and the palette's command open a timeline in a tab, and a case
// event deleted through its store stays gone, with the items that mirrored
// it, after a reload.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { expectTabs } from '../support/tabs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-timelines-harness-',
    ready: '.app-shell',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

const drawer = (page) => page.locator('aside.drawer .cases-drawer');

async function openDrawer(page) {
  if (await drawer(page).count()) return;
  await page.locator('.icon-rail [data-drawer="cases"]').click();
  await drawer(page).waitFor();
}

async function createCase(page, name) {
  await openDrawer(page);
  await page.getByRole('button', { name: '+ Nowe quovra' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nowe quovra' });
  await dialog.getByLabel('Nazwa quovr').fill(name);
  await dialog.getByLabel('Nazwa quovr').press('Enter');
  await dialog.waitFor({ state: 'detached' });
}

const timelineNames = (page) =>
  page.evaluate(() =>
    Object.values(window.__timelinesHarness.timelinesStore.getState().timelines).map((timeline) => timeline.name),
  );

describe('timelines', () => {
  it('"Nowa oś czasu" in the case menu and the palette open "Oś czasu" in a tab', async () => {
    await app.withPage({}, async (page) => {
      await createCase(page, 'Sprawa Nowaka');
      await expectTabs(page, ['Tablica główna*']);

      await openDrawer(page);
      const caseRow = page.locator('.case-row');
      await caseRow.getByRole('button', { name: 'Opcje' }).click();
      await caseRow.getByRole('menuitem', { name: 'Nowa oś czasu', exact: true }).click();
      await expectTabs(page, ['Oś czasu*']);
      await page.locator('section.timeline-editor .timeline-editor-name').filter({ hasText: 'Oś czasu' }).waitFor();
      assert.deepEqual(await timelineNames(page), ['Oś czasu']);

      await page.getByRole('button', { name: 'Szukaj' }).click();
      const palette = page.getByRole('dialog', { name: 'Szukaj' });
      await palette.waitFor();
      await page.getByRole('combobox', { name: 'Szukaj quovr, osób, miejsc i poleceń' }).pressSequentially('Nowa oś czasu');
      await palette.getByRole('option', { name: /Nowa oś czasu/ }).first().waitFor();
      await page.keyboard.press('Enter');
      await palette.waitFor({ state: 'detached' });
      await page.waitForFunction(() => Object.keys(window.__timelinesHarness.timelinesStore.getState().timelines).length === 2);
      const active = await page.evaluate(() => document.querySelector('.tab.active .tab-name')?.textContent);
      assert.equal(active, 'Oś czasu');
      assert.deepEqual(await timelineNames(page), ['Oś czasu', 'Oś czasu']);
    });
  });

  it('an event deleted through its store stays gone with its items after a reload', async () => {
    await app.withPage({}, async (page) => {
      const ids = await page.evaluate(async () => {
        const h = window.__timelinesHarness;
        const caseId = h.workspaceStore.getState().createCase('Sprawa');
        const first = h.timelinesStore.getState().createTimeline(caseId, 'Pierwsza');
        const second = h.timelinesStore.getState().createTimeline(caseId, 'Druga');
        const gone = h.caseEventsStore.getState().createEvent(caseId, { title: 'Do usunięcia', start: Date.UTC(2026, 0, 5, 10) });
        const kept = h.caseEventsStore.getState().createEvent(caseId, { title: 'Zostaje', start: Date.UTC(2026, 0, 5, 12) });
        for (const [event, timeline] of [[gone, first], [gone, second], [kept, first]]) {
          if (h.addEventToTimeline(event, timeline).status !== 'added') throw new Error('not added');
        }
        await Promise.all([
          h.workspaceStore.getState().flushSaves(),
          h.timelinesStore.getState().flush(),
          h.caseEventsStore.getState().flush(),
        ]);
        h.caseEventsStore.getState().deleteEvent(gone);
        await h.caseEventsStore.getState().flush();
        return { first, second, gone, kept };
      });

      await page.reload();
      await page.locator('.app-shell').waitFor();
      await page.waitForFunction(() => window.__timelinesHarness.timelinesStore.getState().ready);
      const after = await page.evaluate(() => {
        const h = window.__timelinesHarness;
        return {
          events: Object.values(h.caseEventsStore.getState().events).map((event) => event.id),
          items: Object.fromEntries(
            Object.values(h.timelinesStore.getState().timelines).map((timeline) => [
              timeline.id,
              timeline.events.map((item) => item.sourceEventId),
            ]),
          ),
        };
      });
      assert.deepEqual(after.events, [ids.kept]);
      assert.deepEqual(after.items, { [ids.first]: [ids.kept], [ids.second]: [] });
    });
  });
});
