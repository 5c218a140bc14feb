// Benchmark of opening, panning and zooming a very large board in Chromium
// (software rendering); not part of `make test`.
//   node bench/board/openLarge.mjs [cards] [threads] [theme]
// Builds the board harness, stores a few images, persons and places, and
// measures inside the page, first over an empty board (the reference) and
// then over a board of notes, photos on the shared images, person and place
// cards and threads between them (bench/board/largeBoard.mjs):
//   - the time from opening the board to the first drawn frame of its cards,
//     and until the page is quiet (no long task for 1 s), with the longest
//     frame in between;
//   - a scripted 5 s middle-button pan at scale 0.2, where some 600 cards
//     and their threads are mounted;
//   - a zoom sweep of one wheel step per frame, 0.2 → 1 → 0.2;
//   - a zoom out to the smallest scale and back to 1, one wheel step per
//     frame, each end held until the cards of the committed view are drawn.
// For each gesture: the frame intervals (requestAnimationFrame timestamps),
// p50 / p95 / worst, and the p95 as a ratio to the empty board's.
import { startBoardHarness } from '../../e2e/board/boardHarness.mjs';
import { CELL, COLUMNS, createLargeBoard, largeBoardElements, seedLargeBoardRecords } from './largeBoard.mjs';
import { readFileSync } from 'node:fs';

const cards = Number(process.argv[2] ?? 10000);
const threads = Number(process.argv[3] ?? 5000);
const theme = process.argv[4] ?? 'pd';

/** Runs inside the page: frame times, long tasks and the first draw of cards. */
function installMeter() {
  const Konva = window.Konva;
  const meter = { frames: [], longTasks: [], firstCardsDraw: null };
  const draw = Konva.Layer.prototype.draw;
  Konva.Layer.prototype.draw = function timedDraw(...args) {
    const result = draw.apply(this, args);
    if (meter.firstCardsDraw === null && this.name() === 'elements-layer' && this.getStage() && this.find('.board-element, .far-cards').length > 0) {
      meter.firstCardsDraw = performance.now();
    }
    return result;
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) meter.longTasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  const tick = (time) => {
    meter.frames.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.__meter = meter;
}

/** Runs inside the page: the frame intervals between two times. */
function intervalsBetween([from, to]) {
  const times = window.__meter.frames.filter((time) => time >= from && time <= to);
  return times.slice(1).map((time, i) => time - times[i]);
}

/** Runs inside the page: waits until the cards of the committed view are drawn (at most 60 s), then two frames. */
async function cardsBack() {
  const deadline = performance.now() + 60000;
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  for (;;) {
    const stage = window.Konva.stages[0];
    const layer = stage.findOne('.elements-layer');
    if (layer !== undefined && layer.visible() && stage.findOne('.view-snapshot') === undefined) break;
    if (performance.now() > deadline) throw new Error('the cards did not come back after the gesture');
    await frame();
  }
  await frame();
  await frame();
}

/** Runs inside the page: one scripted gesture, one input step per frame; returns the time span it covered. */
async function drive({ kind, frames }) {
  const stage = window.Konva.stages[0];
  const content = stage.content;
  const box = content.getBoundingClientRect();
  const at = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  const mouse = (type, target, x, y) =>
    target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button: 1, buttons: type === 'mouseup' ? 0 : 4, bubbles: true, cancelable: true }));
  const wheel = (deltaY) =>
    content.dispatchEvent(new WheelEvent('wheel', { clientX: at.x, clientY: at.y, deltaY, bubbles: true, cancelable: true }));
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  // The live scale: the board's viewport is committed only when a gesture ends.
  const scale = () => window.Konva.stages[0].scaleX();
  const start = performance.now();
  if (kind === 'pan') {
    for (let step = 0; step < frames; step += 1) {
      if (step === 0) mouse('mousedown', content, at.x, at.y);
      // Round and round: a circle of 200 px every 2 s.
      const angle = (step / 120) * 2 * Math.PI;
      mouse('mousemove', window, at.x + 200 * Math.sin(angle), at.y + 100 * (1 - Math.cos(angle)));
      await frame();
    }
    mouse('mouseup', window, at.x, at.y);
    await window.__cardsBack();
  } else if (kind === 'sweep') {
    for (let step = 0; step < frames; step += 1) {
      wheel(step < frames / 2 ? -100 : 100);
      await frame();
    }
    await window.__cardsBack();
  } else {
    // Out to the smallest scale, the cards of that view drawn, and back to 1.
    for (let step = 0; step < 200 && scale() > 0.1 + 1e-9; step += 1) {
      wheel(100);
      await frame();
    }
    await window.__cardsBack();
    for (let step = 0; step < 200 && scale() < 1 - 1e-6; step += 1) {
      wheel(-100);
      await frame();
    }
    await window.__cardsBack();
  }
  return [start, performance.now()];
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

/** Opens the board and waits for its first frame and for the page to go quiet; the times from the opening. */
async function openBoard(page, boardId, hasCards) {
  return page.evaluate(
    async ({ id, withCards }) => {
      const meter = window.__meter;
      meter.firstCardsDraw = null;
      const start = performance.now();
      window.__boardHarness.openDocument({ kind: 'board', id });
      const frame = () => new Promise((done) => requestAnimationFrame(done));
      while (withCards && meter.firstCardsDraw === null) {
        if (performance.now() - start > 120000) throw new Error('no card was drawn within 120 s of opening');
        await frame();
      }
      const first = withCards ? meter.firstCardsDraw : start;
      // Quiet: no long task has ended in the last second (at most 120 s).
      // (Long tasks are reported a little after they end: the first frame counts as the last activity at least.)
      const lastEnd = () => Math.max(first, ...meter.longTasks.filter((task) => task.end > start).map((task) => task.end));
      const settled = () => performance.now() - lastEnd() >= 1000 || performance.now() - start > 120000;
      for (;;) {
        while (!settled()) await frame();
        // A long task that was still running is reported a little later.
        await new Promise((done) => setTimeout(done, 200));
        if (settled()) break;
      }
      const quiet = lastEnd();
      const times = meter.frames.filter((time) => time >= first && time <= quiet + 1000);
      const worst = Math.max(0, ...times.slice(1).map((time, i) => time - times[i]));
      return { first: first - start, quiet: quiet - start, worst };
    },
    { id: boardId, withCards: hasCards },
  );
}

const GESTURES = [
  ['pan at scale 0.2, 5 s', { kind: 'pan', frames: 300 }],
  ['zoom sweep 0.2 → 1 → 0.2, a wheel step per frame', { kind: 'sweep', frames: 34 }],
  ['zoom out to 0.1 and back to 1', { kind: 'out-and-back' }],
];

async function measureBoard(page, name, elements, viewport) {
  const boardId = await createLargeBoard(page, elements, viewport);
  const opened = await openBoard(page, boardId, elements.some((element) => element.kind !== 'connection'));
  const gestures = [];
  for (const [gesture, run] of GESTURES) {
    await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
    const span = await page.evaluate(drive, run);
    gestures.push({ gesture, intervals: await page.evaluate(intervalsBetween, span) });
  }
  const mounted = await page.evaluate(() => window.Konva.stages[0].find('.board-element').length);
  const pictured = await page.evaluate(() => window.Konva.stages[0].find('.far-cards').length);
  return { name, opened, gestures, mounted, pictured };
}

const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const harness = await startBoardHarness();
const boards = [];
const loads = [load()];
try {
  const { page, context } = await harness.open({ theme, viewport: { width: 1280, height: 800 } });
  await page.evaluate(installMeter);
  await page.evaluate((source) => (window.__cardsBack = new Function(`return (${source})`)()), cardsBack.toString());
  await page.evaluate(() => document.fonts.ready);
  await seedLargeBoardRecords(page);
  // Inside the board, far from its edges (a smaller board: its middle rows), at 0.2.
  const rows = Math.ceil(cards / COLUMNS);
  const top = Math.min(7500, Math.max(0, (rows * CELL) / 2 - 2000));
  const view = { x: -1500, y: -top * 0.2, scale: 0.2 };
  boards.push(await measureBoard(page, 'empty board', [], view));
  loads.push(load());
  boards.push(await measureBoard(page, `${cards} cards, ${threads} threads`, largeBoardElements(cards, threads, theme), view));
  loads.push(load());
  await context.close();
} finally {
  await harness.close();
}

const [reference, large] = boards;
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`Theme ${theme}, 1280 × 800; load average ${loads.join(' → ')}; ${large.mounted} cards mounted and ${large.pictured} far-out runs of pictures at the end.`);
console.log(`Opening: first frame of cards ${ms(large.opened.first)}, quiet after ${ms(large.opened.quiet)}, longest frame in between ${ms(large.opened.worst)} (empty board: quiet after ${ms(reference.opened.quiet)}).`);
console.log('| gesture | empty board p50 / p95 / worst | large board p50 / p95 / worst | p95 ÷ empty board |');
console.log('|---|---|---|---|');
large.gestures.forEach((row, i) => {
  const base = reference.gestures[i].intervals;
  const cells = (values) => `${ms(quantile(values, 0.5))} / ${ms(quantile(values, 0.95))} / ${ms(Math.max(...values))}`;
  console.log(`| ${row.gesture} | ${cells(base)} | ${cells(row.intervals)} | ${(quantile(row.intervals, 0.95) / quantile(base, 0.95)).toFixed(2)} |`);
});
