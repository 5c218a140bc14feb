// repairBoard over a sound board of 10,000 notes, the check every board takes
// as it enters the page (the local database, the folder loader, the archive
// import): time per board, beside two references measured in the same run on
// the same board: a shallow copy of every element (the least a check that
// copied would cost) and a deep copy of the board (`structuredClone`). Writes
// its results to docs/development-notes.md under its own heading, with the
// load average beside them.
import { availableParallelism, loadavg } from 'node:os';
import { expect, it } from 'vitest';
import { writeNotesSection } from '../developmentNotes';
import { repairBoard } from '../../web/model/boardEntry';
import type { Board, BoardElement } from '../../web/model/boardRecords';
import { newNote } from '../../web/model/elementFactories';
import { newBoard } from '../../web/model/recordFactories';

const NOTES = 10_000;
const RUNS = 21;
const HEADING = '## Record core: repairBoard on a sound board of 10,000 notes';

function soundBoard(): Board {
  const elements: BoardElement[] = Array.from({ length: NOTES }, (_, index) => ({
    ...newNote({ x: (index % 100) * 240, y: Math.floor(index / 100) * 180 }, 'caveat'),
    id: `n${index}`,
    text: `Notatka ${index}`,
    z: index,
  }));
  return { ...newBoard('case', 'Duża'), id: 'big', elements };
}

function timeOnce(step: () => void): number {
  const start = performance.now();
  step();
  return performance.now() - start;
}

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

it('measures repairBoard on 10,000 notes beside copies of the same board', () => {
  const board = soundBoard();
  const runs = { repair: [] as number[], shallow: [] as number[], deep: [] as number[] };
  const loadBefore = loadavg()[0];
  // Warm up the engine before measuring.
  for (let round = 0; round < 3; round += 1) {
    repairBoard(board);
    board.elements.map((element) => ({ ...element }));
  }
  for (let round = 0; round < RUNS; round += 1) {
    runs.repair.push(timeOnce(() => expect(repairBoard(board).board).toBe(board)));
    runs.shallow.push(timeOnce(() => board.elements.map((element) => ({ ...element }))));
    runs.deep.push(timeOnce(() => structuredClone(board)));
  }
  const loadAfter = loadavg()[0];

  const repair = median(runs.repair);
  const shallow = median(runs.shallow);
  const deep = median(runs.deep);
  const fmt = (ms: number) => `${ms.toFixed(2)} ms`;
  const ratio = (ms: number, reference: number) => `${(ms / reference).toPrecision(2)}×`;
  const section = [
    HEADING,
    '',
    `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/model/vitest.config.mjs repairBoard\` (Node ${process.version}, production mode without the development-only record freezing, medians of ${RUNS} runs on one board of ${NOTES.toLocaleString('en')} notes, which needs no repair; load average ${loadBefore.toFixed(1)} before and ${loadAfter.toFixed(1)} after, on ${availableParallelism()} cores).`,
    'The references are measured in the same run on the same board: a shallow copy of every element, and a deep copy of the board (`structuredClone`). The check gives the board back as the very same object (the benchmark checks the identity), so its cost is the reading of every field it checks.',
    'A unit test once bounded this time at one second: alone it took 47 ms, in the page lane of `make test` beside the compilers 1022 ms, and the run went red. The unit test now checks only the identity; the speed is measured here.',
    '',
    '| operation | time per board | ratio to the shallow copy | ratio to the deep copy |',
    '|---|---|---|---|',
    `| \`repairBoard\` of the sound board | ${fmt(repair)} | ${ratio(repair, shallow)} | ${ratio(repair, deep)} |`,
    `| reference: shallow copy of every element | ${fmt(shallow)} | 1× | ${ratio(shallow, deep)} |`,
    `| reference: \`structuredClone\` of the board | ${fmt(deep)} | ${ratio(deep, shallow)} | 1× |`,
    '',
  ].join('\n');

  writeNotesSection(HEADING, section);
  console.log(section);
  expect(repair).toBeGreaterThan(0);
});
