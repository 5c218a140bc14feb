// Benchmark of the tiled PNG renderer in Chromium (software rendering); not
// part of `make test`.
//   node bench/export/renderPng.mjs [cards]
// Opens the board of bench/board/panZoom.mjs (notes and photos in a grid,
// 2000 cards by default) in the board harness with a view that shows the
// region, and renders a 2048-unit square at 8 output pixels per unit
// (16384 × 16384) through `renderPng`; the reference is the same render of the
// same region on an empty board in the same page. For each: the total time;
// the shares of capturing (the stage drawn into tile canvases), reading the
// captured pixels and deflating; the PNG's size; and the peak growth of the
// proportional memory (PSS) of all the browser's processes over the level
// just before the render, sampled every 50 ms; the load average beside each.
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { seedBoard, startBoardHarness } from '../../e2e/board/boardHarness.mjs';
import { descendantsPss as browserPss } from '../processMemory.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const cards = Number(process.argv[2] ?? 2000);
const columns = 50;
const REGION = { x: 0, y: 0, side: 2048 };
const SCALE = 8;
// A view in which the whole region is on the 1280 × 800 screen, so that every
// card in it is mounted.
const VIEW = { x: 20, y: 20, scale: 0.35 };
const MiB = 1024 * 1024;

function boardElements() {
  const elements = [];
  for (let i = 0; i < cards; i += 1) {
    const x = (i % columns) * 270;
    const y = Math.floor(i / columns) * 250;
    if (i % 2 === 0) {
      elements.push({ id: `n${i}`, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand',
        color: '#fff9c4', text: `Notatka ${i}: świadek widział samochód pod bankiem.`, note: i % 8 === 0 ? 'Sprawdzić monitoring.' : undefined });
    } else {
      elements.push({ id: `p${i}`, kind: 'photo', x, y, width: 240, height: 180, imageId: 'brak', caption: 'Miejsce zdarzenia' });
    }
  }
  return elements;
}

async function measure(page, name) {
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  const base = browserPss();
  let peak = base;
  const sampler = setInterval(() => (peak = Math.max(peak, browserPss())), 50);
  const loadBefore = loadavg()[0];
  try {
    const result = await page.evaluate(({ region, scale }) => window.__exportBench.renderRegion(region, scale), { region: REGION, scale: SCALE });
    return { name, ...result, growth: peak - base, load: [loadBefore, loadavg()[0]] };
  } finally {
    clearInterval(sampler);
  }
}

const harness = await startBoardHarness(join(here, 'harness.tsx'), 'morvenna-export-bench-');
const rows = [];
try {
  const { page, context } = await harness.open({ viewport: { width: 1280, height: 800 } });
  await page.evaluate(() => document.fonts.ready);
  await seedBoard(page, [], VIEW);
  rows.push(await measure(page, 'reference: the same region of an empty board'));
  await context.close();
  const second = await harness.open({ viewport: { width: 1280, height: 800 } });
  await second.page.evaluate(() => document.fonts.ready);
  const elements = boardElements();
  const inRegion = elements.filter((e) => e.x < REGION.side && e.y < REGION.side).length;
  await seedBoard(second.page, [], VIEW);
  await second.page.evaluate((list) => {
    const { workspaceStore } = window.__boardHarness;
    const resolved = list.map((element, z) => ({ rotation: 0, z, ...element }));
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: resolved }), { record: false });
  }, elements);
  await second.page.waitForFunction(() => window.Konva.stages[0].find('.board-element').length > 0, null, { timeout: 120000 });
  const mounted = await second.page.evaluate(() => window.Konva.stages[0].find('.board-element').length);
  rows.push(await measure(second.page, `board of ${cards} cards (${inRegion} in the region, ${mounted} mounted)`));
  await second.context.close();
} finally {
  await harness.close();
}

const share = (part, row) => `${((100 * part) / row.total).toFixed(0)} %`;
const mib = (bytes) => `${(bytes / MiB).toFixed(0)} MiB`;
console.log(`Region ${REGION.side} × ${REGION.side} units at ×${SCALE}: ${rows[0].side} × ${rows[0].side} px, view scale ${VIEW.scale} (ratio ${rows[0].ratio.toFixed(3)}).`);
console.log('| run | total | ÷ reference | capture | reading pixels | deflate | PNG | peak memory growth | load average (before / after) |');
console.log('|---|---|---|---|---|---|---|---|---|');
for (const row of rows) {
  console.log(
    `| ${row.name} | ${(row.total / 1000).toFixed(1)} s | ${(row.total / rows[0].total).toFixed(2)} | ${share(row.capture, row)} (${row.captures} tiles) | ` +
      `${share(row.read, row)} | ${share(row.deflate, row)} | ${mib(row.bytes)} | ${mib(row.growth)} | ${row.load.map((v) => v.toFixed(2)).join(' / ')} |`,
  );
}
