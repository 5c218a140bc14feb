// Benchmark of drawing board cards in Chromium (software rendering); not
// part of `make test`.
//   node bench/cards/drawCards.mjs [cards] [draws]
// Builds the cards harness, seeds a board of notes, headings, photos with
// their stamps and sub-board cards, and times full redraws of the elements
// layer with every card on screen, in both themes, with and without a card
// selected (the focus highlight then dims every card but one). The reference
// is a layer of the same number of plain rectangles, timed in the same page.
import { seedBoard, startCardsHarness } from '../../e2e/cards/cardsHarness.mjs';

const cards = Number(process.argv[2] ?? 300);
const draws = Number(process.argv[3] ?? 21);
const columns = 20;

function board(theme) {
  const elements = [];
  for (let i = 0; i < cards; i += 1) {
    const x = (i % columns) * 270;
    const y = Math.floor(i / columns) * 250;
    const kind = i % 4;
    if (kind === 0) {
      elements.push({ id: `n${i}`, kind: 'note', x, y, width: 220, height: 160, font: theme === 'pd' ? 'patrick-hand' : 'caveat',
        color: '#fff9c4', text: `Notatka ${i}: świadek widział samochód pod bankiem.`, note: i % 8 === 0 ? 'Sprawdzić monitoring.' : undefined });
    } else if (kind === 1) {
      elements.push({ id: `p${i}`, kind: 'photo', x, y, width: 240, height: 200, imageId: 'brak', caption: 'Miejsce zdarzenia' });
    } else if (kind === 2) {
      elements.push({ id: `h${i}`, kind: 'heading', x, y, width: 250, height: 60, text: 'NAPAD NA BANK',
        font: theme === 'pd' ? 'courier-prime' : 'caveat-brush', size: 32 });
    } else {
      elements.push({ id: `l${i}`, kind: 'boardLink', x, y, width: 250, height: 150, boardId: '$0' });
    }
  }
  elements.push({ id: 'thread', kind: 'connection', fromId: 'n0', toId: 'p1', color: '#c0392b', label: '' });
  return elements;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const harness = await startCardsHarness();
const rows = [];
try {
  for (const theme of ['pd', 'crime']) {
    const { page, context } = await harness.open({ theme, viewport: { width: 1600, height: 1000 } });
    await seedBoard(page, board(theme), [{ name: 'Podejrzani', description: 'Lista osób.', elements: [] }]);
    await page.waitForFunction((n) => window.__cardsHarness.stage()?.find('.board-element').length >= n, cards, { timeout: 120000 });
    await page.evaluate(() => document.fonts.ready);
    for (const selected of [false, true]) {
      if (selected) {
        await page.evaluate(() => window.__cardsHarness.workspaceStore.getState().setSelection(['n0']));
        await page.waitForFunction(() => window.__cardsHarness.stage().find('.focus-glow').length === 1, null, { timeout: 10000 });
      }
      const times = await page.evaluate(async ({ cards, draws, columns }) => {
        const stage = window.__cardsHarness.stage();
        const layer = stage.findOne('.elements-layer');
        // Every card on screen.
        const scale = Math.min(stage.width() / (columns * 270), stage.height() / (Math.ceil(cards / columns) * 250));
        stage.scale({ x: scale, y: scale });
        stage.position({ x: 0, y: 0 });
        const time = (target) => {
          const result = [];
          for (let i = 0; i < draws; i += 1) {
            stage.x(-(i % 2));
            const start = performance.now();
            target.draw();
            result.push(performance.now() - start);
          }
          return result;
        };
        time(layer);
        const cardTimes = time(layer);
        const reference = layer.clone({ name: 'reference-layer' });
        reference.destroyChildren();
        const Rect = stage.findOne('Rect').constructor;
        for (let i = 0; i < cards; i += 1) {
          reference.add(new Rect({
            x: (i % columns) * 270, y: Math.floor(i / columns) * 250, width: 240, height: 180, fill: '#fff9c4',
          }));
        }
        layer.visible(false);
        stage.add(reference);
        time(reference);
        const referenceTimes = time(reference);
        reference.destroy();
        layer.visible(true);
        return { cardTimes, referenceTimes, nodes: layer.find(() => true).length };
      }, { cards, draws, columns });
      const card = median(times.cardTimes);
      const reference = median(times.referenceTimes);
      rows.push({ theme, selected, cards, nodes: times.nodes, card, reference, perCard: card / cards, ratio: card / reference });
    }
    await context.close();
  }
} finally {
  await harness.close();
}
console.log('| theme | one card selected | cards | scene nodes | full redraw | per card | reference (plain rectangles) | ratio |');
console.log('|---|---|---|---|---|---|---|---|');
for (const row of rows) {
  console.log(
    `| ${row.theme} | ${row.selected ? 'yes' : 'no'} | ${row.cards} | ${row.nodes} | ${row.card.toFixed(1)} ms | ${row.perCard.toFixed(3)} ms | ${row.reference.toFixed(2)} ms | ${row.ratio.toFixed(0)}× |`,
  );
}
