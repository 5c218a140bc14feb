// Benchmark of panning and zooming a large board in Chromium (software
// rendering); not part of `make test`.
//   node bench/board/panZoom.mjs [cards] [theme]
// Builds the board harness (the application root), seeds a board of notes
// and photos in a grid and measures, inside the page:
//   - the time from opening the board to the first drawn frame of its cards;
//   - a scripted 5 s middle-button pan at scale 1, with no selection and with
//     one selected card joined by a thread (the focus highlight then dims
//     every other card);
//   - a zoom sweep of one wheel step per frame, out to 0.2 and back;
// and, as the reference, the same pan over an empty board in the same page.
// For each run: the frame interval the browser delivered (requestAnimationFrame
// timestamps) and the main-thread work per frame (the synthetic input's
// handlers plus every layer draw of the scene graph in that frame), median
// and 95th percentile.
import { seedBoard, startBoardHarness } from '../../e2e/board/boardHarness.mjs';
import { installLayerMeter, quantile } from '../layerMeter.mjs';
import { drive, gridBoardElements } from './boardGesture.mjs';

const cards = Number(process.argv[2] ?? 2000);
const theme = process.argv[3] ?? 'pd';
const summary = (values) => `${quantile(values, 0.5).toFixed(1)} ms / ${quantile(values, 0.95).toFixed(1)} ms`;

const harness = await startBoardHarness();
const rows = [];
let firstFrame = null;
try {
  const { page, context } = await harness.open({ theme, viewport: { width: 1280, height: 800 } });
  await page.evaluate(installLayerMeter, { layer: 'elements-layer', holds: '.board-element' });
  await page.evaluate(() => document.fonts.ready);
  // The reference: the same gestures over an empty board.
  await seedBoard(page, []);
  for (const [name, run] of [['pan', { kind: 'pan', frames: 300 }]]) {
    rows.push({ name: `reference: ${name}, empty board`, ...(await page.evaluate(drive, run)) });
  }
  // Opening the large board: from the tab's opening to the first draw of its cards.
  const elements = gridBoardElements(cards, theme);
  const opened = await page.evaluate((list) => {
    const { workspaceStore, openDocument } = window.__boardHarness;
    const ws = workspaceStore.getState();
    const caseId = ws.createCase('Duża sprawa');
    const boardId = ws.createBoard(caseId, 'Duża tablica');
    const resolved = list.map((element, z) => ({ rotation: 0, z, ...element }));
    resolved.push({ id: 'thread', kind: 'connection', z: resolved.length, fromId: 'n0', toId: 'p1', color: '#c0392b', label: '' });
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: resolved, viewport: { x: 100, y: 100, scale: 1 } }), {
      boardId, record: false,
    });
    window.__meter.firstDraw = null;
    const start = performance.now();
    openDocument({ kind: 'board', id: boardId });
    return start;
  }, elements);
  await page.waitForFunction(() => window.__meter.firstDraw !== null, null, { timeout: 60000 });
  firstFrame = (await page.evaluate(() => window.__meter.firstDraw)) - opened;
  const mounted = await page.evaluate(() => window.Konva.stages[0].find('.board-element').length);
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  rows.push({ name: 'pan at scale 1, no selection', ...(await page.evaluate(drive, { kind: 'pan', frames: 300 })) });
  await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection(['n0']));
  await page.waitForFunction(() => window.Konva.stages[0].find('.board-element').some((node) => node.opacity() < 1), null, { timeout: 20000 });
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  rows.push({ name: 'pan at scale 1, one card selected (focus highlight)', ...(await page.evaluate(drive, { kind: 'pan', frames: 300 })) });
  await page.evaluate(() => window.__boardHarness.workspaceStore.getState().setSelection([]));
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  rows.push({ name: 'zoom sweep, 1 → 0.2 → 1, one wheel step per frame', ...(await page.evaluate(drive, { kind: 'wheel', frames: 34 })) });
  console.log(`Board of ${cards} cards, theme ${theme}, 1280 × 800; ${mounted} cards mounted at scale 1.`);
  console.log(`Time from opening the board to its first drawn frame: ${firstFrame.toFixed(0)} ms.`);
  await context.close();
} finally {
  await harness.close();
}
const reference = rows[0];
const ratio = (values, base) => (quantile(values, 0.95) / quantile(base, 0.95)).toFixed(2);
console.log('| run | frame interval (median / p95) | p95 interval ÷ reference | work per frame (median / p95) | p95 work ÷ reference | after the gesture: cards back / largest draw |');
console.log('|---|---|---|---|---|---|');
for (const row of rows) {
  console.log(
    `| ${row.name} | ${summary(row.intervals)} | ${ratio(row.intervals, reference.intervals)} | ${summary(row.work)} | ${ratio(row.work, reference.work)} | ${row.settleWall.toFixed(0)} ms / ${row.settle.toFixed(1)} ms |`,
  );
}
