// The write-behind mirror of the local database: every committed change of a
// mirrored table is carried into the storage folder shortly afterwards, in
// batches. Changed records are written atomically to their files, records
// that changed their case move their files, deleted records lose their files
// and a deleted case loses its folder. The stores never touch the folder.
import type Dexie from 'dexie';
import type { Case } from '../model/boardRecords';
import type { FolderStatus } from '../model/storageBackendStore';
import { FILES_PER_WRITE, parentDir, writeAtomic, writeAtomicMany, WRITE_REQUESTS_IN_FLIGHT } from './atomicWrite';
import { CASE_ENTRIES, isExternalCaseDir, type CaseDirs } from './caseFolders';
import { errorText } from './errorText';
import { turnTaker } from './eventLoopTurns';
import type { FolderFs } from './folderFs';
import { createSaveQueue, type BatchResult, type SaveQueue } from './folderSaveQueue';
import { keyOf, recordKey, splitKey } from './mirrorKeys';
import { moveFile, removeIfPresent } from './moveFile';
import { inPool } from './readAhead';
import { recordJson } from './recordJson';
import { textDigest } from './textDigest';
import { FOLDER_TABLES, recordPaths, type FolderRecords, type FolderTable } from './recordPaths';
import { watchCommits } from './watchCommits';

export const RECORDING_NOT_MOVED_MESSAGE =
  'Nie przeniesiono jeszcze nagrania z usuwanych quovr do innych quovr — ponowię usunięcie';

/** A case that keeps its folder for a recording not yet moved out, with the move's failure after it. */
function recordingNotMoved(moveFailure: unknown): Error {
  return new Error(`${RECORDING_NOT_MOVED_MESSAGE}: ${errorText(moveFailure)}`, { cause: moveFailure });
}

/** Records per table, as the loader read them. */
export type LoadedTables = { [T in FolderTable]?: readonly FolderRecords[T][] };

export interface FolderMirrorOptions {
  db: Dexie;
  fs: FolderFs;
  root: string;
  /** Shared with the opening of the folder and the desktop start-up. */
  caseDirs: CaseDirs;
  onStatus?: (status: FolderStatus, error?: unknown) => void;
  idleMs?: number;
  maxWaitMs?: number;
  retryMs?: number;
  /** How long a run of writes holds the page's event loop before it lets it turn (by a timer). */
  yieldAfterMs?: number;
  /** Fails when nothing may be written now (the storage folder is gone); the batch then fails with it. */
  checkFolder?: () => Promise<void>;
  /** Whether a deleted outside case's own entries go too; no answer keeps them. */
  deleteExternalFiles?: (caseId: string) => boolean | undefined | Promise<boolean | undefined>;
  onExternalCaseDeleted?: (caseId: string) => void;
}

export interface FolderMirror {
  queue: SaveQueue;
  /**
   * The case's folder relative to the root, placing a case that has none yet;
   * while a batch is deleting the case, it answers once the folder is gone.
   */
  caseDir(caseId: string): Promise<string | undefined>;
  /** How many records' changes have reached the folder so far: grows while the folder takes the writes. */
  itemsWritten(): number;
  /** Takes the loaded records' files as they are in the folder. */
  seed(tables: LoadedTables): void;
  /**
   * Queues every loaded record but images, to be written only where its file
   * differs. `digests` (relative path → textDigest of the file as it was just
   * read) stand for the files they name: those are compared without reading
   * them again.
   */
  converge(tables: LoadedTables, digests?: ReadonlyMap<string, string>): void;
  /**
   * The images about to be put into the database just as the folder holds
   * them (their files are known from `seed`): their next commit is not written.
   */
  adoptImages(ids: readonly string[]): void;
  /** Those images' put failed: a later commit of them is written as any other. */
  disownImages(ids: readonly string[]): void;
  /** Starts watching the database; answers a function that stops it. */
  install(): () => void;
}

/**
 * Records handled at once within a batch, where their order does not matter:
 * written one file per request each, or, where the file service writes
 * several files in one request, planned and finished.
 */
export const WRITES_IN_FLIGHT = 16;

/** Records of a run planned and written together when the file service writes several files per request. */
const RUN_SLICE = FILES_PER_WRITE * WRITE_REQUESTS_IN_FLIGHT;

/**
 * Tables whose writes are one record file each and touch nothing another
 * record's write touches: a run of them, of one table, is written many at a
 * time. Cases place folders, recordings move files and images write two.
 */
const PLAIN_TABLES: ReadonlySet<FolderTable> = new Set(['boards', 'maps', 'timelines', 'events', 'links', 'persons', 'places', 'settings']);

/** Tables whose records stand for a file: a picture or a recording. */
const FILE_TABLES: ReadonlySet<FolderTable> = new Set(['images', 'media']);

/** Tables whose records belong to no case. */
const CASELESS_TABLES: ReadonlySet<FolderTable> = new Set(['cases', 'persons', 'places', 'settings']);

/**
 * The converge order: places and events before the tables that refer to them,
 * so that a pass cut short never leaves a converted map or board pointing at
 * places or events the folder does not hold.
 */
const CONVERGE_ORDER: readonly FolderTable[] = ['places', 'events', ...FOLDER_TABLES.filter((t) => t !== 'places' && t !== 'events')];

/** How an item of a batch ended: null when it went through. */
type Outcome = { failure: unknown } | null;

interface Item {
  key: string;
  table: FolderTable;
  id: string;
  record: FolderRecords[FolderTable] | undefined;
}

const under = (folder: string, path: string) => path.startsWith(`${folder}/`);

export function createMirror(options: FolderMirrorOptions): FolderMirror {
  const { db, fs, root, caseDirs } = options;
  const full = (relative: string) => `${root}/${relative}`;

  /** Key → the relative paths of the record's files in the folder. */
  const currentPaths = new Map<string, readonly string[]>();
  const writtenImages = new Set<string>();
  const convergeKeys = new Set<string>();
  /** Fingerprints of files as the opening read them, each used once by the converge pass. */
  let readDigests = new Map<string, string>();
  const deletedKeys = new Set<string>();
  /** Keys whose next committed put is of what the folder holds already. */
  const adopted = new Set<string>();
  /** Recording files whose move to another case folder failed, with that failure. */
  const waitingMoves = new Map<string, unknown>();
  /** Outside case folders deleted in this batch with their files kept. */
  const keptOutside = new Set<string>();
  /**
   * Keys of records skipped because their case was not in the database yet,
   * by case: a photo of a case just made is stored at once, the case itself a
   * moment later. They are written again once the case is.
   */
  const awaitingCase = new Map<string, Set<string>>();

  let written = 0;

  // Cases get their folders one at a time, so two new cases never pick the same one.
  let placing: Promise<unknown> = Promise.resolve();

  /** Gives a case without a folder its default one, or that name with "-2", "-3" … when it is taken. */
  function placeCase(record: Case): Promise<string> {
    const placed = placing.then(async () => {
      const known = caseDirs.get(record.id);
      if (known !== undefined) return known;
      const base = parentDir(recordPaths('cases', record, caseDirs)[0]);
      const taken = new Set(caseDirs.values());
      for (let n = 1; ; n += 1) {
        const candidate = n === 1 ? base : `${base}-${n}`;
        if (taken.has(candidate) || (await fs.exists(full(candidate)))) continue;
        // The start-up may have placed the case meanwhile.
        const placedMeanwhile = caseDirs.get(record.id);
        if (placedMeanwhile !== undefined) return placedMeanwhile;
        caseDirs.set(record.id, candidate);
        return candidate;
      }
    });
    placing = placed.catch(() => undefined);
    return placed;
  }

  /** Queues again the records that waited for this case to be stored. */
  function requeueAwaiting(caseId: string): void {
    const waiting = awaitingCase.get(caseId);
    if (waiting === undefined) return;
    awaitingCase.delete(caseId);
    for (const key of waiting) queue.add(key);
  }

  async function caseDirOrPlace(caseId: string): Promise<string | undefined> {
    const known = caseDirs.get(caseId);
    if (known !== undefined) return known;
    const record = (await db.table('cases').get(caseId)) as Case | undefined;
    return record ? placeCase(record) : undefined;
  }

  /**
   * Cases whose deletion the running batch has still to finish, each with the
   * end of its deletion: until then their folder is about to go, and a file
   * written there from outside a batch (a recording) would go with it.
   */
  const deletions = new Map<string, Promise<void>>();

  /** The case's folder once no deletion of it is under way; a case stored meanwhile gets its folder anew. */
  async function caseDir(caseId: string): Promise<string | undefined> {
    await deletions.get(caseId);
    return caseDirOrPlace(caseId);
  }

  /**
   * A record's file as it is to be written: its paths, and its text unless the
   * converge pass found the file equal. Null for a record that is skipped.
   */
  async function planRecord(item: Item): Promise<{ paths: string[]; text: string | null } | null> {
    const { table, key } = item;
    const record = item.record!;
    const caseId = (record as { caseId?: string | null }).caseId;
    if (!CASELESS_TABLES.has(table) && typeof caseId === 'string' && (await caseDirOrPlace(caseId)) === undefined) {
      console.warn(`Pominięto zapis rekordu ${key} — brak quovr ${caseId}`);
      const waiting = awaitingCase.get(caseId) ?? new Set<string>();
      awaitingCase.set(caseId, waiting.add(key));
      return null;
    }
    if (table === 'cases') {
      await placeCase(record as Case);
      requeueAwaiting(item.id);
    }
    const paths = recordPaths(table, record, caseDirs);
    const text = recordJson(table, record);

    const converging = convergeKeys.delete(key);
    const digest = readDigests.get(paths[0]);
    readDigests.delete(paths[0]);
    const unchanged =
      converging &&
      (digest !== undefined ? digest === textDigest(text) : (await fs.readText(full(paths[0])).catch(() => null)) === text);
    return { paths, text: unchanged ? null : text };
  }

  /**
   * An image's picture, written before its record file: a record never lies
   * in the folder without its picture, even when the writing stops between.
   */
  async function writePicture(item: Item, paths: readonly string[]): Promise<void> {
    if (item.table !== 'images' || writtenImages.has(paths[1])) return;
    const blob = (item.record as FolderRecords['images']).blob;
    await writeAtomic(fs, full(paths[1]), new Uint8Array(await blob.arrayBuffer()));
    writtenImages.add(paths[1]);
  }

  /** What follows the record file: the recording's move, the removal of stale files. */
  async function finishRecord(item: Item, paths: readonly string[]): Promise<void> {
    const { table, key } = item;
    const before = currentPaths.get(key) ?? [];
    if (table === 'media' && before[1] !== undefined && before[1] !== paths[1]) {
      try {
        await moveFile(fs, full(before[1]), full(paths[1]));
        waitingMoves.delete(before[1]);
      } catch (failure) {
        waitingMoves.set(before[1], failure);
        throw failure;
      }
    } else if (table === 'media') {
      // Back where it was before a failed move: nothing waits any more.
      waitingMoves.delete(paths[1]);
    }
    for (const stale of before) {
      if (paths.includes(stale)) continue;
      await removeIfPresent(fs, full(stale));
      writtenImages.delete(stale);
    }
    currentPaths.set(key, paths);
  }

  async function writeRecord(item: Item): Promise<void> {
    const planned = await planRecord(item);
    if (planned === null) return;
    await writePicture(item, planned.paths);
    if (planned.text !== null) await writeAtomic(fs, full(planned.paths[0]), planned.text);
    await finishRecord(item, planned.paths);
  }

  /**
   * A run of plain records written together, in slices that bound what is
   * held in memory: each record of a slice planned, their files written many
   * per request, then each finished. Answers each item's outcome as `settle`
   * does.
   */
  async function writeRun(run: readonly Item[]): Promise<Outcome[]> {
    const outcomes: Outcome[] = [];
    // A slice found unchanged writes nothing and waits for nothing: many of them would hold the page.
    const turn = turnTaker(options.yieldAfterMs);
    for (let at = 0; at < run.length; at += RUN_SLICE) {
      outcomes.push(...(await writeSlice(run.slice(at, at + RUN_SLICE))));
      await turn();
    }
    return outcomes;
  }

  async function writeSlice(run: readonly Item[]): Promise<Outcome[]> {
    const planned = await inPool(run, WRITES_IN_FLIGHT, (item) =>
      planRecord(item).then(
        (plan) => ({ plan }),
        (failure: unknown) => ({ plan: null, failure }),
      ),
    );
    const outcomes: Outcome[] = planned.map((entry) => ('failure' in entry ? { failure: entry.failure } : null));
    const writing = run.flatMap((_, index) => (planned[index].plan?.text != null ? [index] : []));
    const failures = await writeAtomicMany(
      fs,
      writing.map((index) => ({ path: full(planned[index].plan!.paths[0]), data: planned[index].plan!.text! })),
    );
    writing.forEach((index, at) => {
      if (failures[at] !== undefined) outcomes[index] = { failure: failures[at] };
    });
    await inPool([...run.keys()], WRITES_IN_FLIGHT, async (index) => {
      const plan = planned[index].plan;
      if (outcomes[index] !== null || plan === null) return;
      try {
        await finishRecord(run[index], plan.paths);
      } catch (failure) {
        outcomes[index] = { failure };
      }
    });
    return outcomes;
  }

  async function deleteCase(key: string, caseId: string): Promise<void> {
    awaitingCase.delete(caseId);
    const folder = caseDirs.get(caseId);
    if (folder !== undefined) {
      const outside = isExternalCaseDir(folder);
      const deleteFiles = !outside || (await options.deleteExternalFiles?.(caseId)) === true;
      const waiting = [...waitingMoves].find(([path]) => under(folder, path));
      if (deleteFiles && waiting !== undefined) throw recordingNotMoved(waiting[1]);
      if (!outside) {
        await removeIfPresent(fs, full(folder), true);
      } else {
        if (deleteFiles) {
          for (const entry of CASE_ENTRIES) await removeIfPresent(fs, full(`${folder}/${entry}`), true);
        } else {
          keptOutside.add(folder);
        }
        options.onExternalCaseDeleted?.(caseId);
      }
      caseDirs.delete(caseId);
      if (deleteFiles) forgetUnder(folder);
    }
    currentPaths.delete(key);
  }

  /** Drops what the mirror knows of files under a folder it removed: they are gone. */
  function forgetUnder(folder: string): void {
    const gone = (path: string) => under(folder, path);
    for (const path of [...writtenImages]) if (gone(path)) writtenImages.delete(path);
    for (const path of [...readDigests.keys()]) if (gone(path)) readDigests.delete(path);
    for (const [key, paths] of currentPaths) if (paths.some(gone)) currentPaths.set(key, paths.filter((path) => !gone(path)));
  }

  async function deleteFiles(key: string): Promise<void> {
    for (const path of currentPaths.get(key) ?? []) {
      if (![...keptOutside].some((folder) => under(folder, path))) await removeIfPresent(fs, full(path));
      writtenImages.delete(path);
      waitingMoves.delete(path);
    }
    currentPaths.delete(key);
  }

  /** Reads the keys' records; a failure of the database fails the whole batch. */
  async function readItems(keys: string[]): Promise<Item[]> {
    const items: Item[] = keys.map((key) => {
      const { table, id } = splitKey(key);
      return { key, table: table as FolderTable, id, record: undefined };
    });
    for (const table of FOLDER_TABLES) {
      const ofTable = items.filter((item) => item.table === table);
      if (ofTable.length === 0) continue;
      const records = await db.table(table).bulkGet(ofTable.map((item) => item.id));
      ofTable.forEach((item, index) => {
        item.record = records[index] ?? undefined;
      });
    }
    return items;
  }

  async function runBatch(keys: string[]): Promise<BatchResult> {
    await options.checkFolder?.();
    const items = await readItems(keys);
    // Cases first, so that their records find their folders; then pictures
    // and recordings, so that a board or a form written in the same batch
    // never points at one the folder does not hold yet; deletions last.
    const rank = (item: Item) => (item.record ? 0 : 3) + (item.table === 'cases' ? 0 : FILE_TABLES.has(item.table) ? 1 : 2);
    // A stable sort keeps the order of the keys within each group.
    const ordered = [...items].sort((a, b) => rank(a) - rank(b));
    const ended = new Map<string, () => void>();
    for (const item of ordered) {
      if (item.table !== 'cases' || item.record || !deletedKeys.has(item.key)) continue;
      deletions.set(item.id, new Promise<void>((done) => ended.set(item.id, done)));
    }
    const endDeletion = (caseId: string) => {
      ended.get(caseId)?.();
      ended.delete(caseId);
      deletions.delete(caseId);
    };
    const failed: string[] = [];
    let error: unknown;
    // A case that could not go is what the user must read: its message names the move that held it.
    let caseError: unknown;
    const settle = async (item: Item): Promise<Outcome> => {
      try {
        if (item.record) {
          await writeRecord(item);
        } else if (deletedKeys.has(item.key)) {
          if (item.table === 'cases') await deleteCase(item.key, item.id).finally(() => endDeletion(item.id));
          else await deleteFiles(item.key);
          deletedKeys.delete(item.key);
        } else {
          console.warn(`Pominięto ${item.key}: brak w bazie, ale nie usunięty — pliki zostają`);
        }
        return null;
      } catch (failure) {
        return { failure };
      }
    };
    const isPlain = (item: Item) => item.record !== undefined && PLAIN_TABLES.has(item.table);
    try {
      // In order, but a run of plain writes of one table goes many at a time;
      // failures are reported in the order of the items all the same.
      for (let at = 0; at < ordered.length; ) {
        let end = at + 1;
        if (isPlain(ordered[at])) while (end < ordered.length && isPlain(ordered[end]) && ordered[end].table === ordered[at].table) end += 1;
        const run = ordered.slice(at, end);
        const outcomes = !isPlain(run[0])
          ? [await settle(run[0])]
          : fs.writeMany !== undefined
            ? await writeRun(run)
            : await inPool(run, WRITES_IN_FLIGHT, settle);
        outcomes.forEach((outcome, index) => {
          if (outcome === null) {
            written += 1;
            return;
          }
          if (failed.length === 0) error = outcome.failure;
          const item = run[index];
          if (caseError === undefined && item.table === 'cases' && !item.record) caseError = outcome.failure;
          failed.push(item.key);
        });
        at = end;
      }
    } finally {
      keptOutside.clear();
      for (const caseId of [...ended.keys()]) endDeletion(caseId);
    }
    return { failed, error: caseError ?? error };
  }

  const queue = createSaveQueue({
    run: runBatch,
    onStatus: options.onStatus,
    idleMs: options.idleMs,
    maxWaitMs: options.maxWaitMs,
    retryMs: options.retryMs,
  });

  function eachRecord(tables: LoadedTables, order: readonly FolderTable[], visit: (table: FolderTable, record: never) => void) {
    for (const table of order) for (const record of tables[table] ?? []) visit(table, record as never);
  }

  return {
    queue,
    caseDir,
    itemsWritten: () => written,

    seed(tables) {
      eachRecord(tables, FOLDER_TABLES, (table, record) => {
        let paths: string[];
        try {
          paths = recordPaths(table, record, caseDirs);
        } catch {
          return;
        }
        currentPaths.set(recordKey(table, record), paths);
        if (table === 'images') writtenImages.add(paths[1]);
      });
    },

    converge(tables, digests) {
      readDigests = new Map(digests);
      eachRecord(tables, CONVERGE_ORDER, (table, record) => {
        if (table === 'images') return;
        const key = recordKey(table, record);
        convergeKeys.add(key);
        queue.add(key);
      });
    },

    adoptImages(ids) {
      for (const id of ids) adopted.add(keyOf('images', id));
    },

    disownImages(ids) {
      for (const id of ids) adopted.delete(keyOf('images', id));
    },

    install() {
      return watchCommits(db, FOLDER_TABLES, {
        noted: (key) => convergeKeys.delete(key),
        committed: (changes) => {
          for (const [key, deleted] of changes) {
            if (adopted.delete(key) && !deleted) continue;
            if (deleted) deletedKeys.add(key);
            else deletedKeys.delete(key);
            queue.add(key);
          }
        },
      });
    },
  };
}
