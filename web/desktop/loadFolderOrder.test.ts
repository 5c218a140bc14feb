// The loader reads many files at once, and the reads complete in any order;
// what it makes of them must not depend on that order: the first file in
// reading order still wins among records of one id, and damaged files are
// quarantined, and numbered, in reading order.
import { describe, expect, it } from 'vitest';
import type { Board, Case } from '../model/boardRecords';
import { newBoard, newCase, newCaseEvent } from '../model/recordFactories';
import type { CaseEvent } from '../model/registryRecords';
import { fileBytes, imageRecord, putRecord, recordText, ROOT } from './folderFixtures';
import type { FolderEntry, FolderFs, ManyRead } from './folderFs';
import { QUARANTINE_DIR, quarantineName } from './folderReader';
import { loadFolder, type FolderLoad } from './loadFolder';
import { MemoryFolderFs } from './memoryFolderFs';

const CASES = 8;
const EVENTS = 40;
const dirOf = (c: number) => `quovra/s${String(c).padStart(2, '0')}`;
const caseId = (c: number) => `c${c}`;

interface Built {
  memory: MemoryFolderFs;
  /** Relative paths of the files the loader must judge damaged, in reading order. */
  broken: string[];
}

/**
 * Cases with many events and boards: ids repeated in later cases (the
 * earlier file must win), damaged files among them, images with one record
 * damaged (its image file goes with it), and a quarantine folder that
 * already holds the first name of one damaged file.
 */
function build(): Built {
  const memory = new MemoryFolderFs(ROOT);
  const caseDirs = new Map<string, string>();
  const broken: string[] = [];
  for (let c = 1; c <= CASES; c += 1) {
    const id = caseId(c);
    caseDirs.set(id, dirOf(c));
    const record: Case = { ...newCase(`Sprawa ${c}`), id };
    putRecord(memory, 'cases', record, caseDirs);
    const damaged: string[] = [];
    for (let b = 0; b < 3; b += 1) {
      // Board "b-shared-<b>" in every case: only the first case's is taken.
      const board: Board = { ...newBoard(id, `Tablica ${c}.${b}`), id: b === 0 ? 'b-shared' : `b-${c}-${b}` };
      putRecord(memory, 'boards', board, caseDirs);
      if (b === 0 && c > 1) damaged.push(`${dirOf(c)}/tablice/b-shared.json`);
    }
    for (let e = 0; e < EVENTS; e += 1) {
      const shared = e % 10 === 0;
      const event: CaseEvent = { ...newCaseEvent(id, { title: `Zdarzenie ${c}.${e}` }), id: shared ? `ev-shared-${e}` : `ev-${c}-${e}` };
      putRecord(memory, 'events', event, caseDirs);
      if (shared && c > 1) damaged.push(`${dirOf(c)}/wydarzenia/${event.id}.json`);
      if (e % 13 === 7) {
        const name = `ev-zly-${c}-${e}.json`;
        memory.putText(`${ROOT}/${dirOf(c)}/wydarzenia/${name}`, e % 2 === 0 ? '{"id": ' : recordText({ id: `ev-zly-${c}-${e}` }));
        damaged.push(`${dirOf(c)}/wydarzenia/${name}`);
      }
    }
    for (let i = 0; i < 3; i += 1) {
      const image = imageRecord(id, { id: `img-${c}-${i}` });
      putRecord(memory, 'images', image, caseDirs);
      if (i === 1 && c % 3 === 0) {
        memory.putText(`${ROOT}/${dirOf(c)}/zdjecia/img-${c}-${i}.json`, '[]');
        damaged.push(`${dirOf(c)}/zdjecia/img-${c}-${i}.json`, `${dirOf(c)}/zdjecia/img-${c}-${i}.png`);
      }
    }
    broken.push(...damaged.sort((a, b) => folderRank(a) - folderRank(b) || (a < b ? -1 : a > b ? 1 : 0)));
  }
  memory.mkdir(`${ROOT}/${QUARANTINE_DIR}`);
  memory.putText(`${ROOT}/${QUARANTINE_DIR}/${quarantineName(broken[0], 1)}`, 'zajęte');
  return { memory, broken };
}

/** The loader goes through a case's folders in this order; image files follow their records. */
function folderRank(relative: string): number {
  const rank = ['tablice', 'wydarzenia', 'zdjecia'].indexOf(relative.split('/')[2]);
  return rank * 2 + (relative.endsWith('.png') ? 1 : 0);
}

/** A tiny generator of the same numbers on every run. */
function seeded(seed: number): () => number {
  let x = seed;
  return () => {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    return x >>> 16;
  };
}

const turns = (n: number) => new Promise<void>((done) => {
  const step = (left: number) => (left === 0 ? done() : setImmediate(() => step(left - 1)));
  step(n);
});

/**
 * The folder with every read held for a random number of turns, so that reads
 * complete in another order than they were asked for; with `several`, the
 * service also reads several files per request, each of them late by its own.
 */
class ScrambledFs implements FolderFs {
  readonly asked: string[] = [];
  readonly completed: string[] = [];
  readonly readMany?: (paths: readonly string[]) => Promise<ManyRead[]>;
  private readonly random: () => number;

  constructor(private readonly inner: MemoryFolderFs, seed: number, several: boolean) {
    this.random = seeded(seed);
    if (several) this.readMany = (paths) => Promise.all(paths.map((path) => this.late(path, () => this.inner.readBytes(path)).then(
      (bytes): ManyRead => ({ kind: 'bytes', bytes }),
      (failure: unknown): ManyRead => ({ kind: 'error', error: String(failure) }),
    )));
  }

  private async late<T>(path: string, read: () => Promise<T>): Promise<T> {
    this.asked.push(path);
    await turns(this.random() % 40);
    try {
      return await read();
    } finally {
      this.completed.push(path);
    }
  }

  readText = (path: string) => this.late(path, () => this.inner.readText(path));
  readBytes = (path: string) => this.late(path, () => this.inner.readBytes(path));
  exists = (path: string) => this.inner.exists(path);
  writeText = (path: string, text: string) => this.inner.writeText(path, text);
  writeBytes = (path: string, bytes: Uint8Array) => this.inner.writeBytes(path, bytes);
  appendBytes = (path: string, bytes: Uint8Array) => this.inner.appendBytes(path, bytes);
  copy = (from: string, to: string) => this.inner.copy(from, to);
  rename = (from: string, to: string) => this.inner.rename(from, to);
  remove = (path: string, options?: { recursive?: boolean }) => this.inner.remove(path, options);
  mkdir = (path: string) => this.inner.mkdir(path);
  list = (path: string): Promise<FolderEntry[]> => this.inner.list(path);
}

/** What a loading made, images by their bytes, and the quarantine folder's files. */
async function outcome(loaded: FolderLoad, memory: MemoryFolderFs) {
  const images = await Promise.all(
    loaded.tables.images.map(async ({ blob, ...rest }) => ({ ...rest, bytes: [...new Uint8Array(await blob.arrayBuffer())] })),
  );
  const quarantine = [...memory.files.keys()].filter((path) => path.startsWith(`${ROOT}/${QUARANTINE_DIR}/`)).sort();
  return { tables: { ...loaded.tables, images }, broken: loaded.broken, warnings: loaded.warnings, quarantine };
}

describe('reading a folder whose reads complete out of order', () => {
  it.each([
    ['one file per request', 1, false],
    ['one file per request, another order', 2, false],
    ['several files per request', 3, true],
    ['several files per request, another order', 4, true],
  ])('makes what the reading in order makes: %s', async (_label, seed, several) => {
    const built = build();
    // The same files twice: the records carry the times of their making.
    const inOrder = { memory: built.memory.clone(), broken: built.broken };
    const expected = await outcome(await loadFolder(inOrder.memory, ROOT), inOrder.memory);
    expect(expected.broken).toEqual(inOrder.broken);
    expect(expected.warnings).toEqual([]);
    // The first case's records win; the numbering went on past the name taken.
    for (const event of expected.tables.events.filter((record) => record.id.startsWith('ev-shared-'))) expect(event.caseId).toBe('c1');
    expect(expected.tables.boards.find((board) => board.id === 'b-shared')?.caseId).toBe('c1');
    expect(expected.quarantine).toContain(`${ROOT}/${QUARANTINE_DIR}/${quarantineName(inOrder.broken[0], 2)}`);
    for (const image of expected.tables.images) expect(image.bytes).toEqual([...fileBytes(image.id)]);

    const scrambled = { memory: built.memory.clone() };
    const fs = new ScrambledFs(scrambled.memory, seed, several);
    const got = await outcome(await loadFolder(fs, ROOT), scrambled.memory);
    expect(fs.completed).not.toEqual(fs.asked);
    expect(got).toEqual(expected);
    expect(scrambled.memory.files).toEqual(inOrder.memory.files);
  });
});
