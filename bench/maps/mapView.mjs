// Benchmark of the map view in Chromium (software rendering) at 1280 × 800;
// not part of `make test`.
//   node bench/maps/mapView.mjs
// A map of 5,000 shapes (1,000 each of 50-point freehand lines, lines,
// 12-vertex areas, markers and texts) with 5,000 listed places (1,000 of them
// areas), beside an empty map in the same page as the reference. Measured
// inside the page: the time to the first drawn frame and to the end of the
// tile loads; the page's work per frame (setting the view, React's render and
// every layer draw) of a scripted 5 s pan at zoom 0 and at zoom 2, the view
// set every frame, and of a zoom sweep from −1 to 5; median, 95th
// percentile and the slowest frame. The load average is printed beside the
// figures.
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../../e2e/support/harness.mjs';
import { parseTilePath, tilePng } from '../../e2e/support/tilePictures.mjs';
import { installLayerMeter, quantile } from '../layerMeter.mjs';
import { benchPlaces } from './benchPlaces.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const MANIFEST = readFileSync(join(here, '../../web/public/maps/manifest.json'));

function bigMap(empty) {
  const shapes = [];
  if (!empty) {
    let seed = 7;
    const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
    const at = () => ({ x: -3000 + random() * 6000, y: -1000 + random() * 6000 });
    for (let i = 0; i < 1000; i++) {
      const start = at();
      shapes.push({ id: `f${i}`, kind: 'freehand', color: '#e53935', width: 4,
        points: Array.from({ length: 50 }, (_, k) => ({ x: start.x + k * 4, y: start.y + Math.sin(k / 3) * 20 })) });
      const a = at();
      shapes.push({ id: `l${i}`, kind: 'line', color: '#1e88e5', width: 2, arrow: i % 2 === 0, points: [a, { x: a.x + 120, y: a.y + 60 }] });
      const c = at();
      shapes.push({ id: `a${i}`, kind: 'area', color: '#8e24aa', opacity: 0.3,
        points: Array.from({ length: 12 }, (_, k) => ({ x: c.x + 60 * Math.cos((k / 12) * 2 * Math.PI), y: c.y + 60 * Math.sin((k / 12) * 2 * Math.PI) })) });
      shapes.push({ id: `m${i}`, kind: 'marker', color: '#fdd835', label: i % 3 === 0 ? `Punkt ${i}` : '', icon: 'car', point: at() });
      shapes.push({ id: `t${i}`, kind: 'text', color: '#212121', text: `Notatka ${i}`, size: 14, point: at() });
    }
  }
  return {
    id: empty ? 'empty' : 'big', caseId: 'c', name: 'Mapa', basemap: 'main', style: '', showPlaces: true, showAllPlaces: !empty,
    placeIds: [], shapes, view: { center: { x: 0, y: 2000 }, zoom: 0 }, createdAt: 0, updatedAt: 0,
  };
}

/** Runs inside the page: one view per frame; the work of each frame. */
async function drive({ map, views }) {
  const meter = window.__meter;
  const bench = window.__mapBench;
  const work = [];
  const handlers = [];
  const firstFrame = meter.frame;
  await new Promise((done) => {
    let step = 0;
    const onFrame = () => {
      const start = performance.now();
      bench.show({ map: window.__maps[map], view: views[step] });
      const handler = performance.now() - start;
      handlers.push(handler);
      meter.draws.set(meter.frame, (meter.draws.get(meter.frame) ?? 0) + handler);
      step += 1;
      if (step < views.length) requestAnimationFrame(onFrame);
      else done();
    };
    requestAnimationFrame(onFrame);
  });
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  for (let frame = firstFrame + 1; frame < meter.frame - 1; frame += 1) work.push(meter.draws.get(frame) ?? 0);
  return { work, handlers };
}

const panViews = (zoom) =>
  Array.from({ length: 300 }, (_, i) => {
    const angle = (i / 120) * 2 * Math.PI;
    const k = 2 ** -zoom * 12;
    return { center: { x: k * 200 * Math.sin(angle), y: 2000 + k * 100 * (1 - Math.cos(angle)) }, zoom };
  });
const sweepViews = () => {
  const up = Array.from({ length: 60 }, (_, i) => ({ center: { x: 0, y: 2000 }, zoom: -1 + (6 * i) / 59 }));
  return [...up, ...[...up].reverse()];
};

const load = () => loadavg()[0].toFixed(1);

const app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), { prefix: 'morvenna-map-bench-', ready: 'canvas' });
const rows = [];
try {
  const { page, context } = await app.open({ viewport: { width: 1280, height: 800 } });
  await page.route('**/maps/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    if (pathname === '/maps/manifest.json') return route.fulfill({ status: 200, contentType: 'application/json', body: MANIFEST });
    const tile = parseTilePath(pathname);
    if (!tile) return route.fulfill({ status: 404, body: '' });
    return route.fulfill({ status: 200, contentType: 'image/png', body: tilePng(tile.z, tile.x, tile.y) });
  });
  await page.evaluate(installLayerMeter, { holds: '.map-shape' });
  await page.evaluate(() => window.__mapBench.loadBasemaps());
  await page.evaluate(({ big, empty, listed }) => {
    window.__maps = { big, empty };
    window.__mapBench.placesStore.setState({ places: listed, ready: true });
  }, { big: bigMap(false), empty: bigMap(true), listed: benchPlaces(1000) });

  const open = await page.evaluate(async () => {
    const start = performance.now();
    window.__mapBench.show({ map: window.__maps.big, view: window.__maps.big.view });
    await new Promise((done) => {
      const check = () => (window.__meter.firstDraw !== null ? done() : requestAnimationFrame(check));
      check();
    });
    const first = window.__meter.firstDraw - start;
    await window.__mapBench.whenImagesLoaded();
    return { first, loaded: performance.now() - start };
  });
  console.log(`First frame: ${open.first.toFixed(0)} ms; tiles loaded: ${open.loaded.toFixed(0)} ms (load average ${load()}).`);

  for (const [name, map, views] of [
    ['reference: pan at zoom 0, empty map', 'empty', panViews(0)],
    ['pan at zoom 0', 'big', panViews(0)],
    ['reference: pan at zoom 2, empty map', 'empty', panViews(2)],
    ['pan at zoom 2', 'big', panViews(2)],
    ['reference: zoom sweep −1 → 5 → −1, empty map', 'empty', sweepViews()],
    ['zoom sweep −1 → 5 → −1', 'big', sweepViews()],
  ]) {
    await page.evaluate(({ map, view }) => window.__mapBench.show({ map: window.__maps[map], view }), { map, view: views[0] });
    await page.evaluate(() => window.__mapBench.whenImagesLoaded());
    const { work, handlers } = await page.evaluate(drive, { map, views });
    rows.push({ name, work, handlers, load: load() });
  }
  await context.close();
} finally {
  await app.close();
}
console.log('| run | work per frame: median / p95 | slowest frame | of which setting the view (render): median / p95 | p95 ÷ its reference | load average |');
console.log('|---|---|---|---|---|---|');
rows.forEach((row, i) => {
  const reference = rows[i % 2 === 0 ? i : i - 1];
  const ratio = (quantile(row.work, 0.95) / Math.max(quantile(reference.work, 0.95), 0.01)).toFixed(1);
  const handlers = `${quantile(row.handlers, 0.5).toFixed(1)} ms / ${quantile(row.handlers, 0.95).toFixed(1)} ms`;
  const slowest = Math.max(...row.work).toFixed(1);
  console.log(`| ${row.name} | ${quantile(row.work, 0.5).toFixed(1)} ms / ${quantile(row.work, 0.95).toFixed(1)} ms | ${slowest} ms | ${handlers} | ${ratio} | ${row.load} |`);
});
