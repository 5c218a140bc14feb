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

const cards = Number(process.argv[2] ?? 2000);
const theme = process.argv[3] ?? 'pd';
const columns = 50;

function boardElements() {
  const elements = [];
  for (let i = 0; i < cards; i += 1) {
    const x = (i % columns) * 270;
    const y = Math.floor(i / columns) * 250;
    if (i % 2 === 0) {
      elements.push({ id: `n${i}`, kind: 'note', x, y, width: 220, height: 160, font: theme === 'pd' ? 'patrick-hand' : 'caveat',
        color: '#fff9c4', text: `Notatka ${i}: świadek widział samochód pod bankiem.`, note: i % 8 === 0 ? 'Sprawdzić monitoring.' : undefined });
    } else {
      elements.push({ id: `p${i}`, kind: 'photo', x, y, width: 240, height: 180, imageId: 'brak', caption: 'Miejsce zdarzenia' });
    }
  }
  return elements;
}

/**
 * Runs inside the page: drives one scripted gesture, one input step per
 * frame, and returns the frame intervals and the work per frame.
 */
async function drive({ kind, frames }) {
  const meter = window.__meter;
  const stage = window.Konva.stages[0];
  const content = stage.content;
  const box = content.getBoundingClientRect();
  const at = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  const mouse = (type, target, x, y, button) =>
    target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button, buttons: button === 1 ? 4 : 0, bubbles: true, cancelable: true }));
  const wheel = (deltaY) =>
    content.dispatchEvent(new WheelEvent('wheel', { clientX: at.x, clientY: at.y, deltaY, bubbles: true, cancelable: true }));
  const intervals = [];
  const work = [];
  const firstFrame = meter.frame;
  let previous = null;
  await new Promise((done) => {
    let step = 0;
    const onFrame = (time) => {
      const inputStart = performance.now();
      if (kind === 'pan') {
        if (step === 0) mouse('mousedown', content, at.x, at.y, 1);
        // Round and round: a circle of 200 px every 2 s.
        const angle = (step / 120) * 2 * Math.PI;
        mouse('mousemove', window, at.x + 200 * Math.sin(angle), at.y + 100 * (1 - Math.cos(angle)), 1);
      } else {
        wheel(step < frames / 2 ? 100 : -100);
      }
      const inputTime = performance.now() - inputStart;
      meter.draws.set(meter.frame, (meter.draws.get(meter.frame) ?? 0) + inputTime);
      if (previous !== null) intervals.push(time - previous);
      previous = time;
      step += 1;
      if (step < frames) requestAnimationFrame(onFrame);
      else done();
    };
    requestAnimationFrame(onFrame);
  });
  // Two more frames so that the last step's draw is counted.
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  for (let frame = firstFrame + 1; frame < meter.frame - 1; frame += 1) work.push(meter.draws.get(frame) ?? 0);
  // The release (pan) or the wheel's settling commits the view and draws the real cards again.
  const settleStart = performance.now();
  const before = meter.frame;
  if (kind === 'pan') mouse('mouseup', window, at.x, at.y, 1);
  // Until the real cards are back on screen (the wheel commits once it has
  // been still for a moment), then two more frames; at most 10 s.
  const layer = stage.findOne('.elements-layer');
  const deadline = performance.now() + 10000;
  await new Promise((done, fail) => {
    const check = () => {
      if (layer.visible()) done();
      else if (performance.now() > deadline) fail(new Error('the cards did not come back after the gesture'));
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  let settle = 0;
  for (let frame = before; frame <= meter.frame; frame += 1) settle = Math.max(settle, meter.draws.get(frame) ?? 0);
  return { intervals, work, settle, settleWall: performance.now() - settleStart };
}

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
  const elements = boardElements();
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
