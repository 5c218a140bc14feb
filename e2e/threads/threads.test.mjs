// Threads on the board canvas in Chromium: a drag from the ⊕ handle makes one
// thread in one undo step; the connection tool's two clicks; the hover
// highlight that dims the other threads; a person–place thread offering the
// stay bubble, with its drop candidates during the drag; a thread from an
// event to a second place asking before it replaces the first; screenshots
// of threads in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { activeBoard, cardCentre, seedBoard } from '../board/boardHarness.mjs';
import { drawnThreads, nodeCentre, startThreadsHarness, storedThreads } from './threadsHarness.mjs';

const screenDir = resolve(process.env.E2E_SCREENSHOT_DIR ?? join(tmpdir(), 'morvenna-threads-screens'));

let harness;
before(async () => {
  mkdirSync(screenDir, { recursive: true });
  harness = await startThreadsHarness();
});
after(async () => {
  await harness?.close();
});

const note = (id, x, y, extra = {}) => ({
  id, kind: 'note', x, y, width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4', text: `Notatka ${id}`, ...extra,
});
const thread = (id, fromId, toId, extra = {}) => ({ id, kind: 'connection', fromId, toId, color: '#c0392b', label: '', ...extra });

const withPage = (options, run) => harness.withPage(options, run);

const store = (page, body, arg) => page.evaluate(body, arg);

/** Presses at a page point, moves to another in steps and releases. */
async function dragBetween(page, from, to, { steps = 10, beforeRelease } = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  if (beforeRelease) await beforeRelease();
  await page.mouse.up();
}

async function historyVersion(page) {
  return store(page, () => window.__boardHarness.workspaceStore.getState().historyVersion);
}

/** Waits until the drawn threads satisfy the predicate (given the list), returns them. */
async function waitForDrawnThreads(page, predicateSource) {
  const handle = await page.waitForFunction(
    (source) => {
      const list = window.Konva.stages[0]
        .find('.board-connection')
        .map((node) => ({ id: node.id(), opacity: node.opacity(), width: node.strokeWidth() }));
      return new Function('list', `return (${source})(list);`)(list) ? list : null;
    },
    predicateSource,
  );
  return handle.jsonValue();
}

describe('threads on the board canvas', () => {
  it('a drag from the ⊕ handle onto another card makes one thread in one undo step', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('A', 100, 120), note('B', 600, 200), note('C', 300, 500)]);
      await store(page, () => window.__boardHarness.workspaceStore.getState().setSelection(['A']));
      await page.waitForFunction(() => window.Konva.stages[0].find('.string-handle').length === 1);
      const handle = await nodeCentre(page, 'string-handle');
      const target = await cardCentre(page, 'B');
      const before = await historyVersion(page);

      await dragBetween(page, handle, target, {
        // While dragging: the dashed preview and the target's outline are drawn.
        beforeRelease: () =>
          page.waitForFunction(
            () => ['string-preview', 'string-target'].every((name) => window.Konva.stages[0].find(`.${name}`).length === 1),
          ),
      });

      const threads = await storedThreads(page);
      assert.equal(threads.length, 1);
      assert.deepEqual([threads[0].fromId, threads[0].toId, threads[0].color], ['A', 'B', '#c0392b']);
      assert.equal(threads[0].width, undefined, 'no width of its own: drawn with the theme width');
      assert.equal(await historyVersion(page), before + 1);
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-connection').length === 1);
      assert.equal(await page.evaluate(() => window.Konva.stages[0].find('.string-preview').length), 0);

      await store(page, () => window.__boardHarness.workspaceStore.getState().undo());
      assert.deepEqual(await storedThreads(page), []);
      const cards = (await activeBoard(page)).elements.map((element) => [element.id, element.x, element.y]);
      assert.deepEqual(cards, [['A', 100, 120], ['B', 600, 200], ['C', 300, 500]]);
    });
  });

  it('Escape during a handle drag, or a release on the empty board, makes nothing and keeps a picked first end', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('A', 100, 120), note('B', 600, 200)]);
      await store(page, () => {
        const h = window.__boardHarness;
        h.workspaceStore.getState().setSelection(['A']);
        h.threadStartStore.setState({ from: 'B' }, true);
      });
      await page.waitForFunction(() => window.Konva.stages[0].find('.string-handle').length === 1);
      const handle = await nodeCentre(page, 'string-handle');
      const target = await cardCentre(page, 'B');
      const before = await historyVersion(page);

      await dragBetween(page, handle, target, {
        beforeRelease: async () => {
          await page.waitForFunction(() => window.Konva.stages[0].find('.string-target').length === 1);
          await page.keyboard.press('Escape');
          await page.waitForFunction(() => window.Konva.stages[0].find('.string-preview').length === 0);
        },
      });
      // The page's own Escape may have emptied the selection: the handle comes back with A selected again.
      await store(page, () => window.__boardHarness.workspaceStore.getState().setSelection(['A']));
      await page.waitForFunction(() => window.Konva.stages[0].find('.string-handle').length === 1);
      await dragBetween(page, await nodeCentre(page, 'string-handle'), { x: 900, y: 700 });

      assert.deepEqual(await storedThreads(page), []);
      assert.equal(await historyVersion(page), before);
      assert.equal(await store(page, () => window.__boardHarness.threadStartStore.getState().from), 'B');
    });
  });

  it('the connection tool picks A with a click, joins B with a press and returns to the select tool', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [note('A', 100, 120), note('B', 600, 200), thread('AB-old', 'B', 'A')]);
      await store(page, () => window.__boardHarness.workspaceStore.getState().setTool('connection'));
      const a = await cardCentre(page, 'A');
      await page.mouse.click(a.x, a.y);
      await page.waitForFunction(() => window.Konva.stages[0].find('.connect-highlight').length === 1);
      assert.equal(await store(page, () => window.__boardHarness.threadStartStore.getState().from), 'A');

      // B–A exists already: no second thread in the other direction, and the tool is done all the same.
      const b = await cardCentre(page, 'B');
      await page.mouse.click(b.x, b.y);
      await page.waitForFunction(() => window.__boardHarness.workspaceStore.getState().tool === 'select');
      assert.deepEqual((await storedThreads(page)).map((t) => t.id), ['AB-old']);
      assert.equal(await store(page, () => window.__boardHarness.threadStartStore.getState().from), null);
      assert.equal(await page.evaluate(() => window.Konva.stages[0].find('.connect-highlight').length), 0);
    });
  });

  it('after a 150 ms hover the other threads fall to 0.35 and the hovered card’s threads come forward', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [
        note('A', 100, 100),
        note('B', 600, 100),
        note('C', 100, 450),
        note('D', 600, 450),
        thread('AB', 'A', 'B'),
        thread('CA', 'C', 'A'),
        thread('CD', 'C', 'D'),
      ]);
      await waitForDrawnThreads(page, '(list) => list.length === 3');
      const calm = await drawnThreads(page);
      assert.ok(calm.every((t) => t.opacity === 1 && t.width === 2), JSON.stringify(calm));

      const a = await cardCentre(page, 'A');
      await page.mouse.move(a.x, a.y, { steps: 4 });
      const lit = await waitForDrawnThreads(page, "(list) => list.find((t) => t.id === 'CD')?.opacity === 0.35");
      const byId = Object.fromEntries(lit.map((t) => [t.id, t]));
      assert.deepEqual([byId.AB.opacity, byId.CA.opacity], [1, 1]);
      assert.deepEqual([byId.AB.width, byId.CA.width, byId.CD.width], [3.5, 3.5, 2]);
      // The cards at the other ends glow along their outlines; the cards are not dimmed.
      const glows = await page.evaluate(() =>
        window.Konva.stages[0].find('.string-focus-glow').map((node) => node.findAncestor('.board-element').id()),
      );
      assert.deepEqual([...new Set(glows)].sort(), ['B', 'C']);

      // Leaving the card clears the highlight at once.
      await page.mouse.move(1200, 780);
      await waitForDrawnThreads(page, '(list) => list.every((t) => t.opacity === 1 && t.width === 2)');
    });
  });

  it('a person dragged to a place shows the candidates, then the stay bubble, which makes an event card', async () => {
    await withPage({}, async (page) => {
      const ids = await store(page, () => {
        const h = window.__boardHarness;
        const personId = h.personsStore.getState().createPerson({ firstName: 'Jan', lastName: 'Kowalski' });
        const placeId = h.placesStore.getState().createPlace({ name: 'Bar Pod Kotwicą' });
        return { personId, placeId };
      });
      const { caseId } = await seedBoard(page, [
        { id: 'P', kind: 'person', personId: ids.personId, display: 'basic', x: 100, y: 150, width: 240, height: 300 },
        { id: 'L', kind: 'placeCard', placeId: ids.placeId, display: 'basic', x: 700, y: 200, width: 260, height: 200 },
        note('N', 400, 550),
      ]);
      await store(page, () => window.__boardHarness.workspaceStore.getState().setSelection(['P']));
      await page.waitForFunction(() => window.Konva.stages[0].find('.string-handle').length === 1);
      const handle = await nodeCentre(page, 'string-handle');
      const place = await cardCentre(page, 'L');
      await dragBetween(page, handle, place, {
        beforeRelease: async () => {
          // Only the place card is offered; over it "Upuść tutaj" is shown.
          await page.waitForFunction(() => window.Konva.stages[0].find('.drop-here').length === 1);
          const rings = await page.evaluate(() => window.Konva.stages[0].find('.drop-candidate').map((node) => node.x()));
          assert.deepEqual(rings, [700]);
          await page.screenshot({ path: join(screenDir, 'threads-drag-person-to-place-pd.png') });
        },
      });

      const bubble = page.getByRole('status', { name: 'Pobyt' });
      await bubble.waitFor();
      assert.equal(await bubble.locator('span').textContent(), 'Byli tam o konkretnej porze?');
      await page.screenshot({ path: join(screenDir, 'threads-stay-bubble-pd.png') });

      await bubble.getByRole('button', { name: 'Utwórz wydarzenie' }).click();
      await bubble.waitFor({ state: 'detached' });
      const made = await store(page, (caseIdArg) => {
        const h = window.__boardHarness;
        const events = Object.values(h.caseEventsStore.getState().events).filter((event) => event.caseId === caseIdArg);
        const state = h.workspaceStore.getState();
        const cards = state.boards[state.activeBoardId].elements.filter((element) => element.kind === 'eventCard');
        return { events, cards, selection: state.selection, editor: h.eventEditorStore.getState() };
      }, caseId);
      assert.equal(made.events.length, 1);
      assert.deepEqual(made.events[0].personIds, [ids.personId]);
      assert.equal(made.events[0].placeId, ids.placeId);
      assert.equal(made.cards.length, 1);
      assert.equal(made.cards[0].eventId, made.events[0].id);
      assert.deepEqual(made.selection, [made.cards[0].id]);
    });
  });

  it('a thread from an event to a second place asks "Zastąp" / "Zostaw" and replaces on "Zastąp"', async () => {
    await withPage({}, async (page) => {
      const ids = await store(page, () => {
        const h = window.__boardHarness;
        const oldPlace = h.placesStore.getState().createPlace({ name: 'Dworzec' });
        const newPlace = h.placesStore.getState().createPlace({ name: 'Molo' });
        return { oldPlace, newPlace };
      });
      const { caseId } = await seedBoard(page, []);
      const eventId = await store(
        page,
        ({ caseIdArg, placeId }) =>
          window.__boardHarness.caseEventsStore.getState().createEvent(caseIdArg, { title: 'Spotkanie', placeId }),
        { caseIdArg: caseId, placeId: ids.oldPlace },
      );
      await store(
        page,
        ({ eventIdArg, placeId }) => {
          const ws = window.__boardHarness.workspaceStore.getState();
          ws.changeBoard((board) => ({
            ...board,
            elements: [
              { id: 'E', kind: 'eventCard', eventId: eventIdArg, display: 'basic', x: 100, y: 150, width: 260, height: 190, rotation: 0, z: 1 },
              { id: 'L', kind: 'placeCard', placeId, display: 'basic', x: 700, y: 200, width: 260, height: 200, rotation: 0, z: 2 },
            ],
          }));
          ws.setTool('connection');
        },
        { eventIdArg: eventId, placeId: ids.newPlace },
      );
      await page.waitForFunction(() => window.Konva.stages[0].find('.board-element').length === 2);
      const e = await cardCentre(page, 'E');
      const l = await cardCentre(page, 'L');
      await page.mouse.click(e.x, e.y);
      await page.mouse.click(l.x, l.y);

      const dialog = page.getByRole('dialog');
      await dialog.waitFor();
      assert.match(await dialog.textContent(), /Wydarzenie „Spotkanie” ma już miejsce „Dworzec”\. Zastąpić je miejscem „Molo”\?/);
      await dialog.getByRole('button', { name: 'Zastąp' }).click();
      await page.waitForFunction(
        ({ id, placeId }) => window.__boardHarness.caseEventsStore.getState().events[id]?.placeId === placeId,
        { id: eventId, placeId: ids.newPlace },
      );
      await page.getByText('Miejsce wydarzenia „Spotkanie”: Molo.').waitFor();
      assert.equal((await storedThreads(page)).length, 1);
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`draws labelled, hanging and covered threads (${theme})`, async () => {
      await withPage({ theme }, async (page) => {
        await seedBoard(page, [
          note('A', 80, 80, { note: 'Widziany we wtorek.' }),
          note('B', 620, 120),
          note('C', 340, 420),
          note('D', 900, 460),
          thread('AB', 'A', 'B', { label: 'kłamie' }),
          thread('AC', 'A', 'C', { layer: 'translucent', color: '#1f4e8c' }),
          thread('BD', 'B', 'D', { layer: 'below', note: 'Sprawdzić alibi.' }),
          thread('CD', 'C', 'D', { layer: 'above', width: 5 }),
        ]);
        await waitForDrawnThreads(page, '(list) => list.length === 4');
        await page.screenshot({ path: join(screenDir, `threads-rest-${theme}.png`) });
        const c = await cardCentre(page, 'C');
        await page.mouse.move(c.x, c.y, { steps: 3 });
        await waitForDrawnThreads(page, "(list) => list.find((t) => t.id === 'AB')?.opacity === 0.35");
        await page.screenshot({ path: join(screenDir, `threads-hover-${theme}.png`) });
      });
    });
  }
});
