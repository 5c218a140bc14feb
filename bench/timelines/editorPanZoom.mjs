// Benchmark of panning and zooming a full timeline in the timeline editor in
// Chromium (software rendering); not part of `make test`.
//   node bench/timelines/editorPanZoom.mjs [theme ...]     (default: pd crime)
// Builds the editor harness (the application root), and for each theme, in
// one page at 1280 × 720:
//   - as the reference, an empty timeline: a scripted 5 s pan (one mouse
//     step per frame) and 20 wheel notches (one per frame);
//   - the same over a timeline of 5,000 items (4,000 points and 1,000 ranges
//     spread over 30 days, the view showing two days);
//   - `layoutTimelineItems` of the full timeline at the editor's size and
//     view, 50 runs.
// For each gesture: the frame interval the browser delivered
// (requestAnimationFrame timestamps) and the page's work per frame, median
// and 95th percentile. The page's work is its script's: the synthetic
// input's handlers, every microtask, timer and message task (React renders
// and commits in them) and every layer draw and picture of the scene graph,
// each counted in the frame it ran in. After the gesture (the release, the
// last notch): the time until the items are drawn again at the view it left
// and the largest frame of work in the 600 ms that follow. The aims: p95
// work per frame under 16.7 ms, the layout under 5 ms. The figures go to
// docs/development-notes.md with the load average beside each run.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { startHarnessBrowser } from '../../e2e/support/harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const themes = process.argv.length > 2 ? process.argv.slice(2) : ['pd', 'crime'];
const DAY = 86400000;
const BASE = Date.UTC(2024, 4, 1);

/** 4,000 points and 1,000 ranges (30 min to 6 h) over 30 days, a fixed pseudo-random spread. */
function items() {
  let seed = 7;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const list = [];
  for (let i = 0; i < 5000; i += 1) {
    const start = BASE + Math.floor(random() * 30 * DAY / 60000) * 60000;
    const end = i < 4000 ? null : start + (30 + Math.floor(random() * 330)) * 60000;
    list.push({
      id: `i${i}`, start, end, title: `Zdarzenie ${i}: świadek przy banku`, description: '',
      category: 'Trop', color: ['#4aa3ff', '#f39c12', '#e74c3c', '#2ecc71'][i % 4], imageId: null,
    });
  }
  return list;
}

/**
 * Runs in the page before its scripts: counts the page's script work per
 * frame. Microtasks, timers and message tasks are wrapped as they are queued
 * (React keeps the queueing functions it finds when it loads); work nested in
 * counted work is counted once.
 */
function installWorkCounter() {
  const meter = { frame: 0, work: new Map(), depth: 0, watchItems: false, itemsDrawnAt: null };
  window.__meter = meter;
  const timed = (fn, self, args) => {
    if (meter.depth > 0) return fn.apply(self, args);
    meter.depth += 1;
    const start = performance.now();
    try {
      return fn.apply(self, args);
    } finally {
      meter.depth -= 1;
      meter.work.set(meter.frame, (meter.work.get(meter.frame) ?? 0) + performance.now() - start);
    }
  };
  meter.timed = timed;
  const queue = window.queueMicrotask.bind(window);
  window.queueMicrotask = (callback) => queue(() => timed(callback, null, []));
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (callback, delay, ...rest) =>
    typeof callback === 'function' ? timeout((...args) => timed(callback, null, args), delay, ...rest) : timeout(callback, delay, ...rest);
  const onmessage = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    configurable: true,
    get() {
      return onmessage.get.call(this);
    },
    set(handler) {
      onmessage.set.call(this, typeof handler === 'function' ? (event) => timed(handler, this, [event]) : handler);
    },
  });
  const tick = () => {
    meter.frame += 1;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

/** Runs inside the page once the scene graph is loaded: counts its layer draws and pictures. */
function installDrawCounter() {
  const Konva = window.Konva;
  const meter = window.__meter;
  const draw = Konva.Layer.prototype.draw;
  Konva.Layer.prototype.draw = function timedDraw(...args) {
    const result = meter.timed(draw, this, args);
    if (meter.watchItems) {
      const items = this.findOne('.timeline-items') ?? this.findOne('.timeline-view');
      if (items?.isVisible() && items.findOne('.timeline-event')) {
        meter.watchItems = false;
        meter.itemsDrawnAt = performance.now();
      }
    }
    return result;
  };
  const toCanvas = Konva.Node.prototype.toCanvas;
  Konva.Node.prototype.toCanvas = function timedToCanvas(...args) {
    return meter.timed(toCanvas, this, args);
  };
}

/** Runs inside the page: one scripted gesture on the timeline canvas, one input step per frame, then 600 ms at rest. */
async function drive({ kind, frames }) {
  const meter = window.__meter;
  const content = document.querySelector('[data-testid="timeline-canvas"] .konvajs-content');
  const box = content.getBoundingClientRect();
  const at = { x: box.left + box.width / 2, y: box.top + box.height * 0.8 };
  const mouse = (type, target, x, y) =>
    target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button: 1, buttons: 4, bubbles: true, cancelable: true }));
  const wheel = (deltaY) =>
    content.dispatchEvent(new WheelEvent('wheel', { clientX: at.x, clientY: at.y, deltaY, bubbles: true, cancelable: true }));
  const intervals = [];
  const firstFrame = meter.frame;
  let previous = null;
  await new Promise((done) => {
    let step = 0;
    const onFrame = (time) => {
      meter.timed(() => {
        if (kind === 'pan') {
          if (step === 0) mouse('mousedown', content, at.x, at.y);
          // Back and forth: 300 px each way every 2 s.
          mouse('mousemove', window, at.x + 300 * Math.sin((step / 120) * 2 * Math.PI), at.y);
        } else {
          wheel(step < frames / 2 ? 100 : -100);
        }
      }, null, []);
      if (previous !== null) intervals.push(time - previous);
      previous = time;
      step += 1;
      if (step < frames) requestAnimationFrame(onFrame);
      else done();
    };
    requestAnimationFrame(onFrame);
  });
  // The frame of the last step is the gesture's; the release and what follows are counted apart.
  await new Promise((done) => requestAnimationFrame(done));
  const lastFrame = meter.frame;
  meter.itemsDrawnAt = null;
  meter.watchItems = true;
  const released = performance.now();
  if (kind === 'pan') meter.timed(() => mouse('mouseup', window, at.x, at.y), null, []);
  await new Promise((done) => setTimeout(done, 600));
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const work = [];
  for (let frame = firstFrame + 1; frame < lastFrame; frame += 1) work.push(meter.work.get(frame) ?? 0);
  const after = [];
  for (let frame = lastFrame; frame < meter.frame; frame += 1) after.push(meter.work.get(frame) ?? 0);
  meter.watchItems = false;
  const back = meter.itemsDrawnAt === null ? null : meter.itemsDrawnAt - released;
  return { intervals, work, after: Math.max(0, ...after), back };
}

/** Runs inside the page: a fresh timeline with the items, opened in the editor at a two-day view. */
async function openTimeline({ list, name, base, day }) {
  const h = window.__editorHarness;
  const caseId = h.workspaceStore.getState().createCase(name);
  const id = h.timelinesStore.getState().createTimeline(caseId, name);
  const view = { start: base + 14 * day, end: base + 16 * day };
  h.timelinesStore.getState().changeTimeline(id, (timeline) => ({ ...timeline, events: list, view }), { record: false });
  h.openDocument({ kind: 'timeline', id });
  return id;
}

/** Runs inside the page: the layout of the whole timeline at the canvas's size and the view, in ms per run. */
function timeLayout(id) {
  const h = window.__editorHarness;
  const timeline = h.timelinesStore.getState().timelines[id];
  const canvas = document.querySelector('[data-testid="timeline-canvas"]');
  const runs = [];
  for (let i = 0; i < 50; i += 1) {
    const start = performance.now();
    h.layoutTimelineItems(timeline.events, timeline.view, canvas.clientWidth, canvas.clientHeight);
    runs.push(performance.now() - start);
  }
  return runs;
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const summary = (values) => `${quantile(values, 0.5).toFixed(1)} ms / ${quantile(values, 0.95).toFixed(1)} ms`;

const app = await startHarnessBrowser(join(here, '../../e2e/timelines/editorHarness/harness.tsx'), {
  prefix: 'morvenna-timeline-bench-',
  ready: (page) =>
    page.waitForFunction(() => {
      const h = window.__editorHarness;
      return h?.workspaceStore.getState().ready && h.timelinesStore.getState().ready && h.caseEventsStore.getState().ready;
    }),
});
const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const list = items();
const rows = [];
try {
  for (const theme of themes) {
    const { page, context } = await app.open({ theme, viewport: { width: 1280, height: 720 }, timezoneId: 'Europe/Warsaw' });
    await context.addInitScript(installWorkCounter);
    await page.reload();
    await page.waitForFunction(() => {
      const h = window.__editorHarness;
      return h?.workspaceStore.getState().ready && h.timelinesStore.getState().ready && h.caseEventsStore.getState().ready;
    });
    await page.evaluate(() => document.fonts.ready);
    const canvasShown = () => page.locator('[data-testid="timeline-canvas"] canvas').first().waitFor();
    await page.evaluate(openTimeline, { list: [], name: 'Pusta', base: BASE, day: DAY });
    await canvasShown();
    await page.evaluate(installDrawCounter);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
    const run = async (name, gesture) => {
      const before = load();
      const result = await page.evaluate(drive, gesture);
      rows.push({ theme, name, ...result, load: `${before} → ${load()}` });
    };
    await run('reference: 5 s pan, empty timeline', { kind: 'pan', frames: 300 });
    await run('reference: 20 wheel notches, empty timeline', { kind: 'wheel', frames: 20 });
    const id = await page.evaluate(openTimeline, { list, name: 'Pełna', base: BASE, day: DAY });
    await page.waitForFunction(() => window.Konva.stages.some((stage) => stage.find('.timeline-event').length > 0), null, { timeout: 120000 });
    // The items become case events once, in the background; let that settle.
    await page.evaluate(() => new Promise((done) => setTimeout(done, 3000)));
    const drawn = await page.evaluate(() => window.Konva.stages.reduce((n, stage) => n + stage.find('.timeline-event').length, 0));
    await run(`5 s pan, 5,000 items (${drawn} drawn)`, { kind: 'pan', frames: 300 });
    await run('20 wheel notches, 5,000 items', { kind: 'wheel', frames: 20 });
    const layout = await page.evaluate(timeLayout, id);
    console.log(`${theme}: layoutTimelineItems of 5,000 items at the editor's size: ${summary(layout)} (median / p95), load ${load()}.`);
    await context.close();
  }
} finally {
  await app.close();
}
const ms = (value) => (value === null ? '–' : `${value.toFixed(0)} ms`);
console.log('| theme | run | frame interval (median / p95) | page work per frame (median / p95) | after: items back / largest frame | load (1, 5, 15 min) before → after |');
console.log('|---|---|---|---|---|---|');
for (const row of rows) {
  console.log(`| ${row.theme} | ${row.name} | ${summary(row.intervals)} | ${summary(row.work)} | ${ms(row.back)} / ${row.after.toFixed(1)} ms | ${row.load} |`);
}
