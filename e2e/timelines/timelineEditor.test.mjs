// The timeline editor in Chromium on the application root, by mouse, in a
// fixed time zone: clicks, the marquee and double clicks on empty canvas,
// moving a selection in whole minutes as one undo step, the end handle, the
// press on a selected item, panning and zooming a timeline of many items
// through a picture of them, and screenshots of the editor with its settings
// and the item panel in both themes. Scene nodes are found by their names.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { screenshotDir } from '../support/screenshots.mjs';
import { startEditorHarness } from './editorHarness.mjs';

const screenDir = screenshotDir('timelines');
const ZONE = 'Europe/Warsaw';
const MINUTE = 60000;
/** Every seeded view shows this many ms per canvas px. */
const MS_PER_PX = 5000;

let app;

before(async () => {
  app = await startEditorHarness('morvenna-timeline-editor-harness-');
});

after(async () => {
  await app?.close();
});

const withPage = (options, run) => app.withPage({ timezoneId: ZONE, viewport: { width: 1400, height: 860 }, ...options }, run);

/**
 * A case with a timeline of the given items (times as minutes after
 * 06.05.2024 10:00 local), opened in the editor at a view that starts at
 * 09:30 and shows 5 s per px of the canvas (a minute is 12 px, 10:00 lies
 * 360 px in); returns { timelineId, base }.
 */
async function seedTimeline(page, items) {
  const ids = await page.evaluate(
    ({ items, zoneBase }) => {
      const h = window.__editorHarness;
      const caseId = h.workspaceStore.getState().createCase('Sprawa Nowaka');
      const timelineId = h.timelinesStore.getState().createTimeline(caseId, 'Noc napadu');
      const base = new Date(zoneBase.y, zoneBase.mo, zoneBase.d, 10, 0).getTime();
      const events = items.map((item) => ({
        id: item.id,
        start: base + item.start * 60000,
        end: item.end === undefined ? null : base + item.end * 60000,
        title: item.title,
        description: '',
        category: 'Trop',
        color: item.color ?? '#4aa3ff',
        imageId: null,
      }));
      h.timelinesStore.getState().changeTimeline(timelineId, (timeline) => ({ ...timeline, events }), { record: false });
      h.openDocument({ kind: 'timeline', id: timelineId });
      return { timelineId, base };
    },
    { items, zoneBase: { y: 2024, mo: 4, d: 6 } },
  );
  await page.locator('[data-testid="timeline-canvas"] canvas').first().waitFor();
  await setScale(page, ids);
  return ids;
}

/** The view that starts at 09:30 and shows MS_PER_PX per px of the canvas as it is now. */
async function setScale(page, { timelineId, base }) {
  await page.evaluate(
    ({ timelineId, base, msPerPx }) => {
      const h = window.__editorHarness;
      const width = document.querySelector('[data-testid="timeline-canvas"]').clientWidth;
      const start = base - 1800000;
      h.timelinesStore.getState().setTimelineView(timelineId, { start, end: start + width * msPerPx });
    },
    { timelineId, base, msPerPx: MS_PER_PX },
  );
}

/**
 * Waits until the item panel is shown or gone as asked and the stage has
 * taken the canvas's width (a docked panel narrows the canvas).
 */
async function settle(page, { panel }) {
  await page.locator('section.timeline-props').waitFor({ state: panel ? 'visible' : 'detached' });
  await page.waitForFunction(() => {
    const container = document.querySelector('[data-testid="timeline-canvas"]');
    const stage = window.Konva?.stages?.find((s) => container?.contains(s.container()));
    return stage !== undefined && stage.width() === container.clientWidth;
  });
  // A resized stage draws its layers (and their hit areas, which presses are
  // found by) at the next frame: a press before it would find nothing.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

const timelineOf = (page, id) => page.evaluate((tid) => window.__editorHarness.timelinesStore.getState().timelines[tid], id);
const selection = (page) => page.evaluate(() => window.__editorHarness.timelineEditorStore.getState().selection);
const setSelection = (page, ids) =>
  page.evaluate((list) => window.__editorHarness.timelineEditorStore.getState().setSelection(list), ids);

/** The page box of the named node (with that id, when given) once it is drawn. */
async function nodeBox(page, name, id) {
  const handle = await page.waitForFunction(
    ({ name, id }) => {
      const stage = window.Konva?.stages?.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
      const node = stage?.find(`.${name}`).find((n) => id === undefined || n.id() === id);
      if (!node) return null;
      const box = node.getClientRect();
      const at = stage.container().getBoundingClientRect();
      return { x: at.left + box.x, y: at.top + box.y, width: box.width, height: box.height };
    },
    { name, id },
  );
  return handle.jsonValue();
}

/** The page point of a point item's dot (the item's group box bottom centre less the dot's radius). */
async function dotPoint(page, id) {
  const box = await nodeBox(page, 'timeline-event', id);
  return { x: box.x + box.width / 2, y: box.y + box.height - 7 };
}

/** A page point on empty canvas: below the axis, left of every seeded item, above the hint bar. */
async function emptyPoint(page) {
  const canvas = await page.locator('[data-testid="timeline-canvas"]').boundingBox();
  return { x: canvas.x + 120, y: canvas.y + canvas.height - 100 };
}

async function drag(page, from, dx, dy, { shift = false, steps = 8 } = {}) {
  if (shift) await page.keyboard.down('Shift');
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps });
  await page.mouse.up();
  if (shift) await page.keyboard.up('Shift');
}

async function waitForTimeline(page, timelineId, predicateSource) {
  await page.waitForFunction(
    ({ timelineId, source }) => {
      const timeline = window.__editorHarness.timelinesStore.getState().timelines[timelineId];
      return timeline !== undefined && new Function('timeline', `return (${source})(timeline)`)(timeline);
    },
    { timelineId, source: predicateSource },
  );
}

const POINTS = [
  { id: 'a', start: 0, title: 'Napad' },
  { id: 'b', start: 20, title: 'Ucieczka' },
  { id: 'c', start: 40, title: 'Telefon' },
];

describe('the timeline editor', () => {
  it('clears the selection on a click of empty canvas and adds the items under a Shift marquee', async () => {
    await withPage({ theme: 'pd' }, async (page) => {
      await seedTimeline(page, POINTS);
      await setSelection(page, ['a', 'b']);
      const empty = await emptyPoint(page);
      await drag(page, empty, 2, 1, { steps: 2 });
      assert.deepEqual(await selection(page), []);

      await setSelection(page, ['c']);
      await settle(page, { panel: true });
      const a = await dotPoint(page, 'a');
      const b = await dotPoint(page, 'b');
      const from = { x: a.x - 20, y: a.y - 120 };
      await drag(page, from, b.x + 20 - from.x, 40 + (b.y - from.y), { shift: true });
      assert.deepEqual(await selection(page), ['c', 'a', 'b']);
    });
  });

  it('adds "Nowe wydarzenie" at the minute of a double click, selected, and draws a marquee with Shift instead', async () => {
    await withPage({ theme: 'pd' }, async (page) => {
      const { timelineId, base } = await seedTimeline(page, POINTS);
      const canvas = await page.locator('[data-testid="timeline-canvas"]').boundingBox();
      const empty = await emptyPoint(page);
      await page.keyboard.down('Shift');
      await page.mouse.dblclick(empty.x, empty.y);
      await page.keyboard.up('Shift');
      assert.equal((await timelineOf(page, timelineId)).events.length, 3);

      await page.mouse.dblclick(empty.x, empty.y);
      await waitForTimeline(page, timelineId, '(t) => t.events.length === 4');
      const timeline = await timelineOf(page, timelineId);
      const added = timeline.events[3];
      const expected = Math.round((base - 1800000 + (empty.x - canvas.x) * MS_PER_PX) / MINUTE) * MINUTE;
      assert.equal(added.title, 'Nowe wydarzenie');
      assert.equal(added.start % MINUTE, 0);
      assert.ok(Math.abs(added.start - expected) <= MINUTE, `${added.start} near ${expected}`);
      assert.deepEqual(await selection(page), [added.id]);
      const event = await page.evaluate(
        (id) => window.__editorHarness.caseEventsStore.getState().events[id],
        added.sourceEventId,
      );
      assert.equal(event.title, 'Nowe wydarzenie');
      await page.locator('section.timeline-props').getByRole('heading', { name: 'Właściwości wydarzenia' }).waitFor();
    });
  });

  it('moves three selected items by whole minutes, not under 30 s, and one "Cofnij" restores all three', async () => {
    await withPage({ theme: 'crime' }, async (page) => {
      const { timelineId } = await seedTimeline(page, POINTS);
      const before = (await timelineOf(page, timelineId)).events.map((item) => item.start);
      await setSelection(page, ['a', 'b', 'c']);
      const b = await dotPoint(page, 'b');

      // 5 px is 25 s: past the threshold, under half a minute. A drag that
      // never began is a still press: the pressed item alone is selected.
      await drag(page, b, 5, 0);
      assert.deepEqual((await timelineOf(page, timelineId)).events.map((item) => item.start), before);
      assert.deepEqual(await selection(page), ['b']);
      assert.equal(await page.evaluate((id) => window.__editorHarness.timelinesStore.getState().canUndo(id), timelineId), false);

      await setSelection(page, ['a', 'b', 'c']);
      await settle(page, { panel: false });
      // 61 px is 305 s: five whole minutes.
      await drag(page, await dotPoint(page, 'b'), 61, 0);
      await waitForTimeline(page, timelineId, `(t) => t.events[0].start === ${before[0] + 5 * MINUTE}`);
      assert.deepEqual(
        (await timelineOf(page, timelineId)).events.map((item) => item.start),
        before.map((start) => start + 5 * MINUTE),
      );
      await page.getByRole('button', { name: 'Cofnij' }).click();
      await waitForTimeline(page, timelineId, `(t) => t.events[0].start === ${before[0]}`);
      assert.deepEqual((await timelineOf(page, timelineId)).events.map((item) => item.start), before);
      assert.equal(await page.evaluate((id) => window.__editorHarness.timelinesStore.getState().canUndo(id), timelineId), false);
    });
  });

  it('stops an end handle dragged left one minute after the start, and gives a narrow bar no handle', async () => {
    await withPage({ theme: 'pd' }, async (page) => {
      const { timelineId } = await seedTimeline(page, [
        { id: 'r', start: 0, end: 30, title: 'Obserwacja', color: '#e74c3c' },
        // One minute is 12 px at this scale.
        { id: 's', start: 50, end: 51, title: 'Krótko', color: '#2ecc71' },
      ]);
      await nodeBox(page, 'timeline-event', 's');
      const handles = await page.evaluate(() =>
        window.Konva.stages.flatMap((s) => s.find('.timeline-end-handle').map((n) => n.id())),
      );
      assert.deepEqual(handles, ['end:r']);

      const handle = await nodeBox(page, 'timeline-end-handle', 'end:r');
      const start = (await timelineOf(page, timelineId)).events[0].start;
      await drag(page, { x: handle.x + handle.width / 2, y: handle.y + handle.height / 2 }, -600, 0, { steps: 12 });
      await waitForTimeline(page, timelineId, `(t) => t.events[0].end === ${start + MINUTE}`);
      assert.deepEqual(await selection(page), ['r']);
      await page.getByRole('button', { name: 'Cofnij' }).click();
      await waitForTimeline(page, timelineId, `(t) => t.events[0].end === ${start + 30 * MINUTE}`);
    });
  });

  it('selects a pressed item of several alone on a still press, and removes it with Shift', async () => {
    await withPage({ theme: 'pd' }, async (page) => {
      await seedTimeline(page, POINTS);
      await setSelection(page, ['a', 'b', 'c']);
      await settle(page, { panel: false });
      const b = await dotPoint(page, 'b');
      await page.mouse.click(b.x, b.y);
      assert.deepEqual(await selection(page), ['b']);

      await setSelection(page, ['a', 'b', 'c']);
      await settle(page, { panel: false });
      const again = await dotPoint(page, 'b');
      await page.keyboard.down('Shift');
      await page.mouse.click(again.x, again.y);
      await page.keyboard.up('Shift');
      assert.deepEqual(await selection(page), ['a', 'c']);
    });
  });

  it('pans and zooms many items as a picture, lays them out again after, and a press after a notch hits them', async () => {
    await withPage({ theme: 'crime' }, async (page) => {
      // A point every minute (12 px) from an hour before 10:00: well over a hundred drawn.
      const points = Array.from({ length: 260 }, (_, i) => ({ id: `p${i}`, start: i - 60, title: `Ślad ${i}` }));
      const { timelineId } = await seedTimeline(page, [...points, { id: 'r', start: 30, end: 50, title: 'Obserwacja' }]);
      const bar = await nodeBox(page, 'timeline-event', 'r');
      const viewBefore = (await timelineOf(page, timelineId)).view;
      const itemsShown = () =>
        page.evaluate(() => {
          const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
          return stage.findOne('.timeline-items').visible();
        });
      const pictureShown = () =>
        page.evaluate(() => {
          const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
          return stage.findOne('.timeline-view').find('Image').length === 1;
        });

      const empty = await emptyPoint(page);
      await page.mouse.move(empty.x, empty.y);
      await page.mouse.down({ button: 'middle' });
      await page.mouse.move(empty.x + 120, empty.y, { steps: 6 });
      await waitForTimeline(page, timelineId, `(t) => Math.abs(t.view.start - ${viewBefore.start - 120 * MS_PER_PX}) < 1`);
      await page.waitForFunction(() => {
        const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
        return !stage.findOne('.timeline-items').visible();
      });
      assert.equal(await pictureShown(), true);
      await page.mouse.up({ button: 'middle' });
      const moved = await page.waitForFunction(
        (x) => {
          const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="timeline-canvas"]'));
          const node = stage.findOne('#r');
          const box = node?.getClientRect();
          return stage.findOne('.timeline-items').visible() && Math.abs(box.x + stage.container().getBoundingClientRect().left - x) < 0.5 ? box : null;
        },
        bar.x + 120,
      );
      assert.ok(await moved.jsonValue());
      assert.equal(await pictureShown(), false);

      // A notch and, before the wheel has rested, a press on the bar where the zoomed view puts it.
      const result = await page.evaluate(
        async ({ timelineId, barY }) => {
          const h = window.__editorHarness;
          const container = document.querySelector('[data-testid="timeline-canvas"]');
          const content = container.querySelector('.konvajs-content');
          const box = content.getBoundingClientRect();
          content.dispatchEvent(
            new WheelEvent('wheel', { clientX: box.left + 300, clientY: barY, deltaY: 100, bubbles: true, cancelable: true }),
          );
          await Promise.resolve();
          await Promise.resolve();
          const stage = window.Konva.stages.find((s) => container.contains(s.container()));
          const heldAfterNotch = !stage.findOne('.timeline-items').visible();
          const timeline = h.timelinesStore.getState().timelines[timelineId];
          const item = timeline.events.find((e) => e.id === 'r');
          const span = timeline.view.end - timeline.view.start;
          const middle = ((item.start + item.end) / 2 - timeline.view.start) / span * box.width;
          const press = (type, target) =>
            target.dispatchEvent(
              new MouseEvent(type, { clientX: box.left + middle, clientY: barY, button: 0, buttons: 1, bubbles: true, cancelable: true }),
            );
          press('mousedown', content);
          press('mouseup', window);
          return { heldAfterNotch, span, shown: stage.findOne('.timeline-items').visible() };
        },
        { timelineId, barY: bar.y + bar.height / 2 },
      );
      assert.equal(result.heldAfterNotch, true);
      assert.equal(result.shown, true);
      assert.ok(Math.abs(result.span - (viewBefore.end - viewBefore.start) * 1.25) < 1, `span ${result.span}`);
      assert.deepEqual(await selection(page), ['r']);
      assert.equal(await itemsShown(), true);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`shows the editor with its settings and the item panel (${theme})`, async () => {
      await withPage({ theme }, async (page) => {
        const { timelineId } = await seedTimeline(page, [
          ...POINTS,
          { id: 'd', start: 22, title: 'Świadek z kiosku widzi czarnego SUV-a' },
          { id: 'r', start: 5, end: 32, title: 'Obserwacja banku', color: '#e74c3c' },
          { id: 's', start: 36, end: 55, title: 'Pościg', color: '#9b59b6' },
        ]);
        await page.getByRole('button', { name: 'Ustawienia osi' }).click();
        const settings = page.getByRole('region', { name: 'Ustawienia osi' });
        await settings.waitFor();
        await setSelection(page, ['b']);
        await page.locator('section.timeline-props').getByRole('heading', { name: 'Właściwości wydarzenia' }).waitFor();
        await setScale(page, { timelineId, base: (await timelineOf(page, timelineId)).events[0].start });
        await nodeBox(page, 'timeline-event', 's');
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: join(screenDir, `timeline-editor-${theme}.png`) });
      });
    });
  }
});
