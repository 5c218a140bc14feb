// The timeline item panel in Chromium, as the timeline editor shows it, in
// both themes: a mirrored item's event form with its category on the
// timeline, and its own note once it differs from the event's notes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('timelines');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'panelHarness/harness.tsx'), {
    prefix: 'morvenna-timeline-panel-harness-',
    ready: (page) =>
      page.waitForFunction(() => {
        const h = window.__panelHarness;
        return h?.workspaceStore.getState().ready && h.timelinesStore.getState().ready && h.caseEventsStore.getState().ready;
      }),
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

describe('the timeline item panel', () => {
  for (const theme of ['pd', 'crime']) {
    it(`edits a mirrored item's event and shows its own note (${theme})`, async () => {
      await app.withPage({ theme, viewport: { width: 1200, height: 1000 } }, async (page) => {
        const ids = await page.evaluate(() => {
          const h = window.__panelHarness;
          const caseId = h.workspaceStore.getState().createCase('Sprawa');
          const timelineId = h.timelinesStore.getState().createTimeline(caseId, 'Śledztwo');
          const eventId = h.caseEventsStore.getState().createEvent(caseId, {
            title: 'Napad na bank',
            start: new Date(2024, 4, 6, 9, 30).getTime(),
            description: 'Dwóch sprawców, czarny SUV.',
          });
          const { itemId } = h.addEventToTimeline(eventId, timelineId);
          h.show(timelineId);
          h.timelineEditorStore.getState().setSelection([itemId]);
          return { timelineId, eventId, itemId };
        });
        const panel = page.locator('section.timeline-props');
        await panel.getByRole('heading', { name: 'Właściwości wydarzenia' }).waitFor();
        assert.equal(await panel.getByRole('button', { name: 'Notatka na osi' }).count(), 0);

        await panel.getByRole('textbox', { name: 'Notatki' }).fill('Świadek z kiosku.');
        await panel.getByRole('button', { name: 'Notatka na osi' }).waitFor();
        await panel.getByRole('textbox', { name: 'Tytuł' }).fill('Napad na bank Fleeca');
        await page.waitForFunction(
          ({ timelineId, itemId }) =>
            window.__panelHarness.timelinesStore
              .getState()
              .timelines[timelineId].events.find((item) => item.id === itemId)?.title === 'Napad na bank Fleeca',
          ids,
        );
        await page.screenshot({ path: join(screenDir, `item-panel-${theme}.png`) });
      });
    });
  }

  it('refuses an end not after the start of an item of its own and turns it into a point when the end is cleared', async () => {
    await app.withPage({ theme: 'pd', viewport: { width: 1200, height: 1000 } }, async (page) => {
      const ids = await page.evaluate(() => {
        const h = window.__panelHarness;
        // A timeline of a case not open: its item keeps no event.
        const timelineId = h.timelinesStore.getState().createTimeline('elsewhere', 'Archiwum');
        const start = new Date(2024, 4, 6, 9, 0).getTime();
        const item = { id: 'own', start, end: start + 7200000, title: 'Obserwacja', description: '', category: 'Trop', color: '#c0392b', imageId: null };
        h.timelinesStore.getState().changeTimeline(timelineId, (timeline) => ({ ...timeline, events: [item] }), { record: false });
        h.show(timelineId);
        h.timelineEditorStore.getState().setSelection(['own']);
        return { timelineId };
      });
      const panel = page.locator('section.timeline-props');
      const end = panel.getByRole('textbox', { name: 'Koniec' });
      await end.fill('06.05.2024 09:00');
      await end.press('Enter');
      await panel.getByRole('alert').filter({ hasText: 'Koniec musi być po początku.' }).waitFor();
      await page.screenshot({ path: join(screenDir, 'item-panel-own-pd.png') });
      await end.fill('');
      await end.press('Enter');
      await page.waitForFunction(
        (id) => window.__panelHarness.timelinesStore.getState().timelines[id].events[0].end === null,
        ids.timelineId,
      );
      assert.equal(await panel.getByRole('alert').count(), 0);
    });
  });
});
