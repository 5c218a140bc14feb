// The add-to-timeline menus in Chromium on the application root: the events
// drawer's and the event dialog's "Dodaj na oś czasu…", the chronicle row's
// "📅" button and the chronicle's context menu item open the case's
// timelines and add the event, with the toast that says so.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { drawnCentre, seedBoard, startBoardHarness } from '../board/boardHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('timelines');

let app;

before(async () => {
  app = await startBoardHarness(join(here, 'menusHarness/harness.tsx'), 'morvenna-timeline-menus-harness-');
});

after(async () => {
  await app?.close();
});

const CHRONICLE = { id: 'chr', kind: 'chronicleCard', title: 'Kronika', filter: {}, includeTimelines: false, x: 80, y: 60, width: 520, height: 360 };

/** A case with a board (holding `elements`), the events and a timeline "Śledztwo"; returns their ids. */
async function seedCase(page, elements = []) {
  const { caseId } = await seedBoard(page, elements);
  return page.evaluate((id) => {
    const { caseEventsStore, timelinesStore } = window.__boardHarness;
    const at = (hour) => new Date(2024, 4, 6, hour).getTime();
    const events = caseEventsStore.getState();
    return {
      caseId: id,
      robbery: events.createEvent(id, { title: 'Napad', start: at(9) }),
      escape: events.createEvent(id, { title: 'Ucieczka', start: at(10) }),
      timelineId: timelinesStore.getState().createTimeline(id, 'Śledztwo'),
    };
  }, caseId);
}

const mirroredOn = (page, timelineId) =>
  page.evaluate(
    (id) => window.__boardHarness.timelinesStore.getState().timelines[id].events.map((item) => item.sourceEventId),
    timelineId,
  );

async function expectToast(page, text) {
  await page.locator('.toast', { hasText: text }).first().waitFor();
}

describe('add-to-timeline menus', () => {
  it('add an event from the events drawer and from the event dialog', async () => {
    await app.withPage({ viewport: { width: 1400, height: 900 } }, async (page) => {
      const ids = await seedCase(page);
      await page.locator('.icon-rail [data-drawer="events"]').click();
      await page.getByRole('button', { name: 'Dodaj na oś czasu Napad' }).click();
      await page.getByRole('menuitem', { name: 'Śledztwo' }).click();
      await expectToast(page, 'Dodano do osi „Śledztwo”.');
      assert.deepEqual(await mirroredOn(page, ids.timelineId), [ids.robbery]);

      await page.evaluate((id) => window.__boardHarness.openEventEditor(id), ids.escape);
      const dialog = page.getByRole('dialog');
      await dialog.getByRole('button', { name: 'Dodaj na oś czasu…' }).click();
      const menu = page.getByRole('menu');
      assert.deepEqual(await menu.getByRole('menuitem').allTextContents(), ['Śledztwo', '+ Nowa oś czasu']);
      await menu.getByRole('menuitem', { name: 'Śledztwo' }).click();
      await page.waitForFunction(
        (id) => window.__boardHarness.timelinesStore.getState().timelines[id].events.length === 2,
        ids.timelineId,
      );
      assert.deepEqual(await mirroredOn(page, ids.timelineId), [ids.robbery, ids.escape]);
      assert.equal(await page.locator('.toast', { hasText: 'Dodano do osi „Śledztwo”.' }).count(), 2);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`open from the chronicle row's "📅" button and its context menu (${theme})`, async () => {
      await app.withPage({ theme, viewport: { width: 1400, height: 900 } }, async (page) => {
        const ids = await seedCase(page, [CHRONICLE]);
        const row = await drawnCentre(page, 'chronicle-row', `chronicle-row:chr:e:${ids.robbery}`);
        await page.mouse.move(row.x, row.y);
        const button = await drawnCentre(page, 'chronicle-add-timeline');
        await page.screenshot({ path: join(screenDir, `chronicle-add-timeline-${theme}.png`), clip: { x: 80, y: 100, width: 560, height: 200 } });
        await page.mouse.click(button.x, button.y);
        const menu = page.getByRole('menu');
        assert.deepEqual(await menu.getByRole('menuitem').allTextContents(), ['Śledztwo', '+ Nowa oś czasu']);
        // The menu opens where the pointer clicked.
        const box = await menu.boundingBox();
        assert.ok(Math.abs(box.x - button.x) <= 1 && Math.abs(box.y - button.y) <= 1, JSON.stringify({ box, button }));
        await menu.getByRole('menuitem', { name: 'Śledztwo' }).click();
        await expectToast(page, 'Dodano do osi „Śledztwo”.');
        // The click belonged to the button: the row was not selected.
        assert.deepEqual(await mirroredOn(page, ids.timelineId), [ids.robbery]);

        const other = await drawnCentre(page, 'chronicle-row', `chronicle-row:chr:e:${ids.escape}`);
        await page.mouse.click(other.x, other.y, { button: 'right' });
        await page.getByRole('menuitem', { name: 'Dodaj na oś czasu…' }).click();
        const sub = page.getByRole('menu', { name: 'Dodaj na oś czasu…' });
        assert.deepEqual(await sub.getByRole('menuitem').allTextContents(), ['Śledztwo', '+ Nowa oś czasu']);
        await sub.getByRole('menuitem', { name: '+ Nowa oś czasu' }).click();
        await expectToast(page, 'Dodano do osi „Oś czasu”.');
        const made = await page.evaluate(
          (caseId) =>
            Object.values(window.__boardHarness.timelinesStore.getState().timelines)
              .filter((timeline) => timeline.caseId === caseId && timeline.name === 'Oś czasu')
              .map((timeline) => timeline.events.map((item) => item.sourceEventId)),
          ids.caseId,
        );
        assert.deepEqual(made, [[ids.escape]]);
      });
    });
  }
});
