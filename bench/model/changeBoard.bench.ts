// changeBoard on a board of 5,000 elements: time per change, per undo
// snapshot and per undo, beside a reference run that deep-copies the board
// (what a naive snapshot would do). Writes its results to
// docs/development-notes.md under its own heading.
import { writeNotesSection } from '../developmentNotes';
import { expect, it } from 'vitest';
import type { Board, BoardElement, NoteElement } from '../../web/model/boardRecords';
import { newConnection, newNote } from '../../web/model/elementFactories';
import { newBoard, newCase } from '../../web/model/recordFactories';
import { createWorkspaceStore } from '../../web/model/workspaceStore';

const ELEMENTS = 5000;
const ROUNDS = 300;
const HEADING = '## Record core: changeBoard on a board of 5,000 elements';

function bigBoard(): Board {
  const elements: BoardElement[] = [];
  for (let i = 0; i < ELEMENTS - 500; i += 1) {
    elements.push({ ...newNote({ x: (i % 100) * 240, y: Math.floor(i / 100) * 180 }, 'courier-prime'), text: `Notatka ${i}`, z: i });
  }
  for (let i = 0; i < 500; i += 1) {
    elements.push({ ...newConnection(elements[i].id, elements[i + 1].id), z: ELEMENTS + i });
  }
  return { ...newBoard('case', 'Duża'), id: 'big', elements };
}

const moveOne = (index: number, dx: number) => (board: Board): Board => ({
  ...board,
  elements: board.elements.map((element, i) => (i === index ? ({ ...element, x: (element as NoteElement).x + dx } as BoardElement) : element)),
  updatedAt: Date.now(),
});

function timePer(rounds: number, step: (round: number) => void): number {
  const start = performance.now();
  for (let round = 0; round < rounds; round += 1) step(round);
  return (performance.now() - start) / rounds;
}

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function freshStore() {
  const store = createWorkspaceStore({
    loadCasesAndBoards: async () => ({ cases: [{ ...newCase('Sprawa'), id: 'case' }], boards: [bigBoard()] }),
    putCase: async () => {},
    putBoard: async () => {},
    deleteBoards: async () => {},
    deleteCase: async () => ({ images: [], media: [] }),
  });
  await store.getState().init();
  store.getState().openBoard('big');
  return store;
}

it('measures changeBoard, snapshots and undo on 5,000 elements', async () => {
  const runs = { change: [] as number[], drag: [] as number[], snapshot: [] as number[], undo: [] as number[], deepCopy: [] as number[] };
  for (let repeat = 0; repeat < 5; repeat += 1) {
    const store = await freshStore();
    const state = () => store.getState();
    // Warm up the engine before measuring.
    timePer(50, (round) => state().changeBoard(moveOne(round % ELEMENTS, 1)));
    runs.change.push(timePer(ROUNDS, (round) => state().changeBoard(moveOne((round * 7) % 4500, 1))));
    runs.drag.push(timePer(ROUNDS, (round) => state().changeBoard(moveOne(42, round), { record: false })));
    runs.snapshot.push(timePer(ROUNDS, () => state().beginGesture()));
    runs.undo.push(timePer(150, () => state().undo()));
    // Reference: a snapshot taken as a deep copy of the board.
    const board = state().boards.big;
    runs.deepCopy.push(timePer(50, () => structuredClone(board)));

    // Snapshots share the element objects that did not change.
    const before = state().boards.big;
    state().changeBoard(moveOne(10, 5));
    const after = state().boards.big;
    expect(after.elements[11]).toBe(before.elements[11]);
    expect(after.elements[10]).not.toBe(before.elements[10]);
    state().undo();
    expect(state().boards.big.elements[10]).toBe(before.elements[10]);
    await state().flushSaves();
  }

  const change = median(runs.change);
  const drag = median(runs.drag);
  const snapshot = median(runs.snapshot);
  const undo = median(runs.undo);
  const deepCopy = median(runs.deepCopy);
  const fmt = (ms: number) => `${ms < 0.01 ? ms.toFixed(4) : ms.toFixed(3)} ms`;
  const ratio = (ms: number) => `${(ms / deepCopy).toPrecision(2)}×`;
  const section = [
    HEADING,
    '',
    `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/model/vitest.config.mjs\` (Node ${process.version}, production mode without the development-only record freezing, medians of 5 runs; ${ROUNDS} operations per run; 4,500 notes and 500 threads).`,
    'The reference is a deep copy of the same board (`structuredClone`) measured in the same run: what one snapshot would cost if snapshots copied boards. Nothing in the store copies a board; a snapshot is the old board value, whose unchanged element objects are shared with the new one (the benchmark checks the identity).',
    '',
    '| operation | time per operation | ratio to one deep copy |',
    '|---|---|---|',
    `| recorded \`changeBoard\` moving one element (new elements array, undo snapshot, save scheduled) | ${fmt(change)} | ${ratio(change)} |`,
    `| unrecorded \`changeBoard\` (a drag's move) | ${fmt(drag)} | ${ratio(drag)} |`,
    `| undo snapshot (\`beginGesture\`) | ${fmt(snapshot)} | ${ratio(snapshot)} |`,
    `| \`undo\` | ${fmt(undo)} | ${ratio(undo)} |`,
    `| reference: \`structuredClone\` of the board | ${fmt(deepCopy)} | 1× |`,
    '',
  ].join('\n');

  writeNotesSection(HEADING, section);
  console.log(section);
  expect(change).toBeGreaterThan(0);
});
