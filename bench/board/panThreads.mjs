// Benchmark of panning a board with many threads in Chromium (software
// rendering); not part of `make test`.
//   node bench/board/panThreads.mjs [cards] [threads] [pans]
// Seeds a board of notes in a grid and threads between them (most cut where
// their end cards cover them, every fifth translucent over the cards it
// crosses, every seventh labelled), opens it on the application's board
// canvas and pans it with the middle button. Reported: the frame times during
// the pans (p50, p95, worst) and the frame in which a pan ends and the canvas
// draws the committed view. The reference is the same board without threads,
// panned in the same run.
import { startThreadsHarness } from '../../e2e/threads/threadsHarness.mjs';

const cardCount = Number(process.argv[2] ?? 1000);
const threadCount = Number(process.argv[3] ?? 1000);
const pans = Number(process.argv[4] ?? 8);
const columns = 40;

function board(withThreads) {
  const elements = [];
  for (let i = 0; i < cardCount; i += 1) {
    elements.push({
      id: `n${i}`, kind: 'note', x: (i % columns) * 300, y: Math.floor(i / columns) * 260, width: 220, height: 160,
      font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${i}`, z: i,
    });
  }
  if (!withThreads) return elements;
  // Neighbours, the next row and longer runs across the board, so that many threads cross the view.
  const reach = [1, columns, columns + 1, 3, 2 * columns - 1, 7];
  for (let t = 0; t < threadCount; t += 1) {
    const from = (t * 37) % cardCount;
    const to = (from + reach[t % reach.length]) % cardCount;
    elements.push({
      id: `t${t}`, kind: 'connection', fromId: `n${from}`, toId: `n${to}`, color: '#c0392b', z: cardCount + t,
      label: t % 7 === 0 ? 'trop' : '', ...(t % 5 === 0 ? { layer: 'translucent' } : {}),
    });
  }
  return elements;
}

/** Makes a case with the board and opens it at the view; only the cards near the view are drawn. */
async function seedBoard(page, elements, viewport) {
  await page.evaluate(
    ({ list, view }) => {
      const { workspaceStore, openDocument } = window.__boardHarness;
      const ws = workspaceStore.getState();
      const caseId = ws.createCase('Sprawa testowa');
      const boardId = ws.createBoard(caseId, 'Tablica główna');
      const resolved = list.map((element) => ({ rotation: 0, ...element }));
      workspaceStore.getState().changeBoard((b) => ({ ...b, elements: resolved, viewport: view }), { boardId, record: false });
      openDocument({ kind: 'board', id: boardId });
    },
    { list: elements, view: viewport },
  );
  await page.waitForFunction(() => window.Konva?.stages?.[0]?.find('.board-element').length > 0, null, { timeout: 60000 });
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

/** Records the time between animation frames until stopped. */
const startFrames = (page) =>
  page.evaluate(() => {
    const frames = [];
    let last = performance.now();
    let running = true;
    const tick = (now) => {
      frames.push(now - last);
      last = now;
      if (running) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.__stopFrames = () => {
      running = false;
      return frames;
    };
  });
const stopFrames = (page) => page.evaluate(() => window.__stopFrames());

async function measure(harness, theme, withThreads) {
  const { page, context } = await harness.open({ theme, viewport: { width: 1600, height: 1000 } });
  try {
    await seedBoard(page, board(withThreads), { x: -1200, y: -800, scale: 1 });
    await page.evaluate(() => document.fonts.ready);
    if (withThreads) {
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-connection').length > 0, null, { timeout: 60000 });
    }
    const drawn = await page.evaluate(() => ({
      cards: window.Konva.stages[0].find('.board-element').length,
      threads: window.Konva.stages[0].find('.board-connection').length,
    }));
    const canvas = await page.locator('[data-testid="board-canvas"]').boundingBox();
    const centre = { x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height / 2 };
    const panFrames = [];
    const endFrames = [];
    for (let pan = 0; pan < pans; pan += 1) {
      const dx = pan % 2 === 0 ? -400 : 400;
      await page.mouse.move(centre.x, centre.y);
      await page.mouse.down({ button: 'middle' });
      await startFrames(page);
      await page.mouse.move(centre.x + dx, centre.y - dx / 4, { steps: 30 });
      panFrames.push(...(await stopFrames(page)).slice(1));
      await startFrames(page);
      await page.mouse.up({ button: 'middle' });
      // The committed view is drawn once the real layer is back.
      await page.waitForFunction(() => window.Konva.stages[0].findOne('.elements-layer').visible(), null, { timeout: 60000 });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const frames = (await stopFrames(page)).slice(1);
      endFrames.push(Math.max(...frames));
      // Let the picture for the next pan be prepared.
      await page.waitForTimeout(500);
    }
    return { theme, withThreads, drawn, panFrames, endFrames };
  } finally {
    await context.close();
  }
}

const harness = await startThreadsHarness();
const rows = [];
try {
  for (const theme of ['pd', 'crime']) {
    for (const withThreads of [false, true]) rows.push(await measure(harness, theme, withThreads));
  }
} finally {
  await harness.close();
}
console.log(`${cardCount} cards, ${threadCount} threads, ${pans} pans of 30 steps each`);
console.log('| theme | threads | drawn cards / threads | pan frame p50 | p95 | worst | frame ending a pan (median) | ratio to no threads (p95 / end) |');
console.log('|---|---|---|---|---|---|---|---|');
for (const row of rows) {
  const reference = rows.find((other) => other.theme === row.theme && !other.withThreads);
  const p95 = quantile(row.panFrames, 0.95);
  const end = quantile(row.endFrames, 0.5);
  const ratio = `${(p95 / quantile(reference.panFrames, 0.95)).toFixed(2)}× / ${(end / quantile(reference.endFrames, 0.5)).toFixed(2)}×`;
  console.log(
    `| ${row.theme} | ${row.withThreads ? threadCount : 0} | ${row.drawn.cards} / ${row.drawn.threads} | ${quantile(row.panFrames, 0.5).toFixed(1)} ms | ${p95.toFixed(1)} ms | ${Math.max(...row.panFrames).toFixed(1)} ms | ${end.toFixed(1)} ms | ${ratio} |`,
  );
}
