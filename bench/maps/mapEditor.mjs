// Benchmark of the map editor on a large map in Chromium (software
// rendering) at 1280 × 800; not part of `make test`.
//   node bench/maps/mapEditor.mjs [rounds]          (default: 1 round)
// The application root of the maps harness (e2e/maps/harness) with the
// stand-in tiles. A map of 5,000 shapes (2,000 lines, 1,500 freehand
// strokes, 1,500 texts) showing 5,000 registry places (4,400 pins, 600
// areas), and as the reference an empty map opened in a page of its own in
// the same browser, just before it. For each map:
//   - opening: from the call that opens the map until the first layer draw
//     that shows a loaded tile ("first tiles"), the time until the page is
//     quiet (no task over 50 ms for 1 s) and its longest task meanwhile;
//   - gestures, each one step per frame, the page quiet before each: 20
//     wheel notches at zoom 2 (10 out, 10 in, about the canvas's centre), a
//     5 s middle-button pan at zoom 2 and at zoom 0 (a circle of 200 px
//     every 2 s);
//   - for each gesture, the interval between animation frames the browser
//     delivered from its first step to one frame after its last: median,
//     95th percentile and the longest (the gesture's first frame included),
//     then from its last step the time until the page is quiet and the
//     longest task meanwhile (the items drawn again at rest).
// The load average (1 min) is printed beside every figure; the goals are
// ratios to the empty map of the same run. MAP_BENCH_TASKS=1 also prints the
// long tasks of each opening (start after the call + duration, ms) to stderr;
// MAP_BENCH_OPENING_ONLY=1 measures the openings alone.
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../../e2e/support/harness.mjs';
import { routeTiles } from '../../e2e/support/tilePictures.mjs';
import { benchPlaces } from './benchPlaces.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const rounds = Number(process.argv[2] ?? 1);

/** The shapes of the large map: a fixed pseudo-random spread over some 6,000 × 6,000 world units. */
function shapes() {
  let seed = 7;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  const at = () => ({ x: -3000 + random() * 6000, y: -1000 + random() * 6000 });
  const list = [];
  for (let i = 0; i < 2000; i++) {
    const a = at();
    list.push({ id: `l${i}`, kind: 'line', color: '#1e88e5', width: 3, arrow: i % 2 === 0, points: [a, { x: a.x + 120, y: a.y + 60 }] });
  }
  for (let i = 0; i < 1500; i++) {
    const start = at();
    list.push({ id: `f${i}`, kind: 'freehand', color: '#e53935', width: 4,
      points: Array.from({ length: 40 }, (_, k) => ({ x: start.x + k * 4, y: start.y + Math.sin(k / 3) * 20 })) });
  }
  for (let i = 0; i < 1500; i++) list.push({ id: `t${i}`, kind: 'text', color: '#212121', text: `Notatka ${i}`, size: 14, point: at() });
  return list;
}

/** Runs in the page before its scripts: long tasks, and the first layer draw showing a loaded tile. */
function installProbe() {
  const probe = { longTasks: [], draws: [], tilesAt: null, watching: false };
  window.__probe = probe;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) probe.longTasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  const hook = () => {
    const Konva = window.Konva;
    if (!Konva) return void setTimeout(hook, 10);
    const draw = Konva.Layer.prototype.draw;
    Konva.Layer.prototype.draw = function drawn(...args) {
      const start = performance.now();
      const result = draw.apply(this, args);
      probe.draws.push({ start, end: performance.now() });
      if (probe.watching && probe.tilesAt === null) {
        const tile = this.findOne((node) => node.getClassName() === 'Image' && node.findAncestor('.map-tiles'));
        if (tile && tile.image()?.complete) probe.tilesAt = performance.now();
      }
      return result;
    };
  };
  hook();
}

/** Runs in the page: waits until no task over 50 ms has run for `calm` ms since `from`; the time and the longest task. */
async function quiet({ from, calm = 1000, limit = 30000 }) {
  const probe = window.__probe;
  for (;;) {
    await new Promise((done) => setTimeout(done, 100));
    const now = performance.now();
    const tasks = probe.longTasks.filter((task) => task.end > from);
    const last = tasks.reduce((end, task) => Math.max(end, task.end), from);
    const longest = tasks.reduce((most, task) => Math.max(most, task.end - task.start), 0);
    const draws = probe.draws.filter((d) => d.end > from).reduce((most, d) => Math.max(most, d.end - d.start), 0);
    if (now - last >= calm || now - from > limit) return { quietAfter: last - from, longestTask: longest, longestDraw: draws };
  }
}

/** Runs in the page: opens the map; first tiles, quiet, longest task. */
async function openMap(mapId) {
  const h = window.__mapsHarness;
  const probe = window.__probe;
  probe.tilesAt = null;
  probe.watching = true;
  const start = performance.now();
  h.activeDocumentStore.getState().openMap(mapId);
  while (probe.tilesAt === null && performance.now() - start < 30000) await new Promise((done) => requestAnimationFrame(done));
  const tiles = probe.tilesAt - start;
  probe.watching = false;
  const quiet = await window.__quiet({ from: start });
  const tasks = probe.longTasks.filter((task) => task.end > start).map((task) => `${Math.round(task.start - start)}+${Math.round(task.end - task.start)}`);
  return { tiles, ...quiet, tasks };
}

/** Runs in the page: one gesture, a step per animation frame; the frame intervals, then the rest after it. */
async function gesture({ kind, zoom }) {
  const h = window.__mapsHarness;
  const mapId = h.activeDocumentStore.getState().doc.id;
  const map = h.mapsStore.getState().maps[mapId];
  h.mapsStore.getState().setMapView(mapId, { ...map.view, zoom });
  await new Promise((done) => setTimeout(done, 50));
  await window.__quiet({ from: performance.now() });
  const stage = window.Konva.stages.find((s) => s.findOne('.map-view'));
  const content = stage.content;
  const box = content.getBoundingClientRect();
  const cx = box.left + box.width / 2;
  const cy = box.top + box.height / 2;
  const steps = [];
  if (kind === 'wheel') {
    for (let i = 0; i < 20; i++) steps.push(() =>
      content.dispatchEvent(new WheelEvent('wheel', { deltaY: i < 10 ? 100 : -100, clientX: cx + 40, clientY: cy - 30, bubbles: true, cancelable: true })));
  } else {
    steps.push(() => content.dispatchEvent(new MouseEvent('mousedown', { button: 1, buttons: 4, clientX: cx, clientY: cy, bubbles: true, cancelable: true })));
    for (let i = 1; i < 300; i++) {
      const angle = (i / 120) * 2 * Math.PI;
      const x = cx + 100 * Math.sin(angle);
      const y = cy + 100 * (1 - Math.cos(angle));
      steps.push(() => window.dispatchEvent(new MouseEvent('mousemove', { button: 1, buttons: 4, clientX: x, clientY: y, bubbles: true })));
    }
    steps.push(() => window.dispatchEvent(new MouseEvent('mouseup', { button: 1, buttons: 0, clientX: cx, clientY: cy, bubbles: true })));
  }
  const stamps = [];
  await new Promise((done) => {
    let step = 0;
    const onFrame = (time) => {
      stamps.push(time);
      if (step < steps.length) {
        steps[step]();
        step += 1;
        requestAnimationFrame(onFrame);
      } else done();
    };
    requestAnimationFrame(onFrame);
  });
  const last = performance.now();
  const after = await window.__quiet({ from: last });
  const intervals = stamps.slice(1).map((time, i) => time - stamps[i]);
  return { intervals, ...after };
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const load = () => loadavg()[0].toFixed(1);
const ms = (value) => `${Math.round(value).toLocaleString('en-US')} ms`;

const app = await startHarnessBrowser(join(here, '../../e2e/maps/harness/harness.tsx'), {
  prefix: 'morvenna-map-editor-bench-',
  ready: '.app-shell',
});
const gestures = process.env.MAP_BENCH_OPENING_ONLY ? [] : [
  ['20 wheel notches at zoom 2', { kind: 'wheel', zoom: 2 }],
  ['5 s pan at zoom 2', { kind: 'pan', zoom: 2 }],
  ['5 s pan at zoom 0', { kind: 'pan', zoom: 0 }],
];
const rows = [];
try {
  for (let round = 0; round < rounds; round++) {
    for (const empty of [true, false]) {
      const { page, context } = await app.open({
        viewport: { width: 1280, height: 800 },
        beforeLoad: async (page) => {
          await routeTiles(page);
          await page.addInitScript(installProbe);
        },
      });
      await page.waitForFunction(() => ['mapsStore', 'placesStore'].every((store) => window.__mapsHarness[store].getState().ready));
      await page.evaluate(`window.__quiet = ${quiet.toString()}`);
      const mapId = await page.evaluate(({ shapes, places }) => {
        const h = window.__mapsHarness;
        const caseId = h.workspaceStore.getState().createCase('Sprawa mapy');
        const id = h.mapsStore.getState().createMap(caseId, 'Mapa');
        h.mapsStore.getState().changeMap(id, (map) => ({
          ...map, basemap: 'main', style: '', shapes, showAllPlaces: places !== null, view: { center: { x: 0, y: 2000 }, zoom: 2 },
        }), { record: false });
        if (places) h.placesStore.setState({ places });
        return id;
      }, empty ? { shapes: [], places: null } : { shapes: shapes(), places: benchPlaces(600) });
      await page.evaluate(() => new Promise((done) => setTimeout(done, 1500)));
      const name = empty ? 'empty map' : '5,000 shapes + 5,000 places';
      const before = load();
      const open = await page.evaluate(openMap, mapId);
      rows.push({ round, name, what: 'opening', open, load: `${before} → ${load()}` });
      if (process.env.MAP_BENCH_TASKS) console.error(`${name}: long tasks of the opening (start+duration ms): ${open.tasks.join(' ')}`);
      for (const [what, args] of gestures) {
        const start = load();
        const run = await page.evaluate(gesture, args);
        rows.push({ round, name, what, run, load: `${start} → ${load()}` });
      }
      await context.close();
    }
  }
} finally {
  await app.close();
}

console.log('| round | map | opening: first tiles | quiet after | longest task (of it a layer draw) | load (1 min) |');
console.log('|---|---|---|---|---|---|');
for (const row of rows.filter((r) => r.what === 'opening')) {
  console.log(`| ${row.round + 1} | ${row.name} | ${ms(row.open.tiles)} | ${ms(row.open.quietAfter)} | ${ms(row.open.longestTask)} (${ms(row.open.longestDraw)}) | ${row.load} |`);
}
console.log('');
console.log('| round | map | gesture | frame interval median / p95 | p95 ÷ empty | longest frame | after: quiet / longest task (of it a layer draw) | load (1 min) |');
console.log('|---|---|---|---|---|---|---|---|');
for (const row of rows.filter((r) => r.what !== 'opening')) {
  const reference = rows.find((r) => r.round === row.round && r.what === row.what && r.name === 'empty map');
  const p95 = quantile(row.run.intervals, 0.95);
  const ratio = (p95 / quantile(reference.run.intervals, 0.95)).toFixed(2);
  console.log(`| ${row.round + 1} | ${row.name} | ${row.what} | ${quantile(row.run.intervals, 0.5).toFixed(1)} / ${p95.toFixed(1)} ms | ${ratio}× | ${ms(Math.max(...row.run.intervals))} | ${ms(row.run.quietAfter)} / ${ms(row.run.longestTask)} (${ms(row.run.longestDraw)}) | ${row.load} |`);
}
