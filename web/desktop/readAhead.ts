// Reading the files of a folder ahead of the code that uses them. The loader
// goes through its files one at a time, in file order, as before; meanwhile
// the files it will want next are already being read, many at once. Results
// are handed out by path, so the order in which the reads complete changes
// nothing: the loader still judges every file in its own order.
import type { FolderFs, ManyRead } from './folderFs';

/** Requests to the file service in flight at once: the one setting of the reading pace. */
export const READS_IN_FLIGHT = 16;
/** Record files per request when the service reads several in one. */
export const TEXTS_PER_REQUEST = 32;
/** Other files (images) per request: they are large, and each held answer stays in memory until used. */
export const BYTES_PER_REQUEST = 4;
/** Requests for other files (the images after the opening) in flight at once. */
export const BYTES_REQUESTS_IN_FLIGHT = 4;

export type PlannedKind = 'text' | 'bytes';

export interface PlannedRead {
  path: string;
  kind: PlannedKind;
}

/** A read's outcome; a read never rejects, so a result nobody takes is no unhandled failure. */
export type ReadOutcome = { ok: true; value: string | Uint8Array } | { ok: false; error: unknown };

const decoder = new TextDecoder('utf-8');

/** Runs `work` over the items with at most `limit` of them at once; the results in the items' order. */
export async function inPool<T, R>(items: readonly T[], limit: number, work: (item: T) => Promise<R>): Promise<R[]> {
  const results = new Array<R>(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next;
      next += 1;
      results[index] = await work(items[index]);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

/**
 * The planned reads, started in plan order with at most `limit` requests
 * open; neighbouring reads of one kind share a request where the service
 * reads several files at once.
 */
export class ReadAhead {
  /** Started reads not yet taken, by path. */
  private readonly started = new Map<string, Promise<ReadOutcome>>();
  /** The plan's next entry to start. */
  private cursor = 0;
  /** Requests started and not yet wholly taken. */
  private open = 0;
  /** Path → the request it belongs to (the count of its reads not yet taken). */
  private readonly requestOf = new Map<string, { left: number }>();

  constructor(
    private readonly fs: FolderFs,
    private readonly plan: readonly PlannedRead[],
    private readonly limit = READS_IN_FLIGHT,
  ) {
    this.fill();
  }

  /**
   * The planned read of `path` (text or bytes, as planned), or null when
   * there is none: the caller then reads the file itself. Each planned read
   * is handed out once; planned reads the caller passes over are dropped.
   */
  take(path: string): Promise<string | Uint8Array> | null {
    if (!this.started.has(path) && !this.startFrom(path)) return null;
    // Reads start in plan order, so the ones before this path come first.
    for (const passed of this.started.keys()) {
      if (passed === path) break;
      this.release(passed);
    }
    const outcome = this.started.get(path)!;
    this.release(path);
    this.fill();
    return outcome.then((read) => (read.ok ? read.value : Promise.reject(read.error)));
  }

  /** Drops what was read and not taken. */
  close(): void {
    this.cursor = this.plan.length;
    this.started.clear();
    this.requestOf.clear();
  }

  private release(path: string): void {
    this.started.delete(path);
    const request = this.requestOf.get(path);
    this.requestOf.delete(path);
    if (request === undefined) return;
    request.left -= 1;
    if (request.left === 0) this.open -= 1;
  }

  /**
   * Starts the reads at a path further on in the plan, not started yet: the
   * caller has passed over the reads before it (those of a case whose case
   * file was damaged). False when the path is not in the plan ahead.
   */
  private startFrom(path: string): boolean {
    for (let i = this.cursor; i < this.plan.length; i += 1) {
      if (this.plan[i].path !== path) continue;
      this.cursor = i;
      this.startNext();
      return this.started.has(path);
    }
    return false;
  }

  private fill(): void {
    while (this.open < this.limit && this.cursor < this.plan.length) this.startNext();
  }

  /** Starts the next request: one read, or several when the service can. */
  private startNext(): void {
    const first = this.plan[this.cursor];
    const most = this.fs.readMany === undefined ? 1 : first.kind === 'text' ? TEXTS_PER_REQUEST : BYTES_PER_REQUEST;
    const group: PlannedRead[] = [];
    while (group.length < most && this.cursor < this.plan.length && this.plan[this.cursor].kind === first.kind) {
      const planned = this.plan[this.cursor];
      this.cursor += 1;
      // A path planned twice is read once, for its first use.
      if (this.started.has(planned.path) || group.some((other) => other.path === planned.path)) continue;
      group.push(planned);
    }
    if (group.length === 0) return;
    const request = { left: group.length };
    this.open += 1;
    const outcomes = readGroup(this.fs, group);
    group.forEach((planned, index) => {
      this.started.set(planned.path, outcomes[index]);
      this.requestOf.set(planned.path, request);
    });
  }
}

/**
 * Reads a group of files in one request where the service reads several at
 * once, else each alone (also when the several-file request fails). One
 * outcome per file, in the group's order.
 */
export function readGroup(fs: FolderFs, group: readonly PlannedRead[]): Promise<ReadOutcome>[] {
  if (group.length === 1 || fs.readMany === undefined) return group.map((planned) => readOne(fs, planned));
  const answer = fs.readMany(group.map((planned) => planned.path)).then(
    (reads) => reads,
    () => null,
  );
  return group.map((planned, index) => answer.then((reads) => (reads === null ? readOne(fs, planned) : outcomeOf(reads[index], planned.kind))));
}

function readOne(fs: FolderFs, { path, kind }: PlannedRead): Promise<ReadOutcome> {
  const read = kind === 'text' ? fs.readText(path) : fs.readBytes(path);
  return read.then(
    (value): ReadOutcome => ({ ok: true, value }),
    (error: unknown): ReadOutcome => ({ ok: false, error }),
  );
}

function outcomeOf(read: ManyRead, kind: PlannedKind): ReadOutcome {
  if (read.kind === 'error') return { ok: false, error: read.error };
  return { ok: true, value: kind === 'text' ? decoder.decode(read.bytes) : read.bytes };
}
