// Screenshots of a large board at scales 1, 0.25 and 0.1 (fully out) in a theme, for comparing before and after.
//   node bench/board/shotsLarge.mjs <outDir> [theme]
import { startBoardHarness } from '../../e2e/board/boardHarness.mjs';
import { createLargeBoard, largeBoardElements, seedLargeBoardRecords } from './largeBoard.mjs';
import { mkdirSync } from 'node:fs';
const out = process.argv[2];
const themes = process.argv[3] ? [process.argv[3]] : ['pd', 'crime'];
mkdirSync(out, { recursive: true });
const harness = await startBoardHarness();
try {
  for (const theme of themes) {
    const { page, context } = await harness.open({ theme, viewport: { width: 1280, height: 800 } });
    await page.evaluate(() => document.fonts.ready);
    await seedLargeBoardRecords(page);
    const id = await createLargeBoard(page, largeBoardElements(2000, 1000, theme), { x: -600, y: -600, scale: 1 });
    await page.evaluate((boardId) => window.__boardHarness.openDocument({ kind: 'board', id: boardId }), id);
    for (const [name, view, sel] of [
      ['s1', { x: -600, y: -600, scale: 1 }, []],
      ['s1-sel', { x: -600, y: -600, scale: 1 }, ['n1001']],
      ['s025', { x: -400, y: -300, scale: 0.25 }, []],
      ['s025-sel', { x: -400, y: -300, scale: 0.25 }, ['n1001']],
      ['s01', { x: 40, y: 40, scale: 0.1 }, []],
      ['s01-sel', { x: 40, y: 40, scale: 0.1 }, ['n1001']],
    ]) {
      await page.evaluate(({ v, s }) => {
        const ws = window.__boardHarness.workspaceStore.getState();
        ws.setSelection(s);
        ws.setViewport(v);
      }, { v: view, s: sel });
      // Every card of the view mounted and drawn, the page quiet for a while.
      await page.waitForFunction(() => {
        const stage = window.Konva.stages[0];
        const layer = stage.findOne('.elements-layer');
        return layer && layer.visible() && stage.findOne('.view-snapshot') === undefined;
      });
      // The staggered mount and the far-out pictures have finished: the counts stay put for 2 s.
      let last = -1;
      for (let still = 0; still < 4; ) {
        await page.waitForTimeout(500);
        // Far out: how many cards still wait for their pictures, too.
        const count = await page.evaluate(() => {
          const stage = window.Konva.stages[0];
          return `${stage.find('.board-element').length}/${stage.findOne('.far-studio-layer')?.getAttr('waiting') ?? 0}`;
        });
        still = count === last ? still + 1 : 0;
        last = count;
      }
      await page.waitForTimeout(1000);
      await page.locator('[data-testid="board-canvas"]').screenshot({ path: `${out}/${theme}-${name}.png` });
    }
    await context.close();
  }
} finally {
  await harness.close();
}
