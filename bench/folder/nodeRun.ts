// One opening of the generated folder over Node's file system and an
// in-memory IndexedDB: the time of each step, the converge pass, then the
// mirror writing 1,000 changed records. It runs in a process of its own
// (nodeChild.ts, started by nodeApart.ts).
import Dexie from 'dexie';
import { openFolder } from '../../web/desktop/openFolder';
import { LocalDatabase } from '../../web/model/localDatabase';
import { nodeFolderFs } from './nodeFolderFs';

export interface OpenMeasure {
  reading: number;
  conversions: number;
  refill: number;
  /** From the end of the opening until the converge pass has written everything. */
  converge: number;
  /** The opening as a whole, the converge pass not included. */
  open: number;
  /** From the commit of 1,000 changed records until the mirror has written them, nothing flushed to disk. */
  write1000: number;
  /** The same, 1,000 records changed again, with every file and folder flushed as the host flushes them. */
  write1000Durable: number;
  /** Files the converge pass wrote (none for a folder the mirror itself wrote). */
  convergeWrites: number;
  records: number;
  /** From the start of the opening until every image is in the database, ms. */
  images: number;
  /** The opening again into the database the first left, and its refill, ms. */
  openKept: number;
  refillKept: number;
  /** Images in the database once they are all in. */
  imagesStored: number;
  /** Peak resident memory of the process above its resident memory just before the opening, KiB. */
  peakKiB: number;
}

/** Polls until the condition holds; fails after `ms`. */
export async function until(condition: () => boolean, what: string, ms = 600000): Promise<void> {
  const deadline = performance.now() + ms;
  while (!condition()) {
    if (performance.now() > deadline) throw new Error(`Nie doczekano się: ${what}`);
    await new Promise((done) => setTimeout(done, 2));
  }
}

export async function measureNodeOpen(root: string, name: string): Promise<OpenMeasure> {
  const phases: Record<string, number> = {};
  const fs = nodeFolderFs();
  const writeText = fs.writeText;
  let writes = 0;
  fs.writeText = (path, text) => ((writes += 1), writeText(path, text));
  const db = new LocalDatabase(name);
  const rssBeforeKiB = process.memoryUsage.rss() / 1024;
  const started = performance.now();
  const opened = await openFolder({ fs, root, db, grant: async (path) => path, onPhase: (phase, ms) => (phases[phase] = ms) });
  const open = performance.now() - started;
  const imagesIn = (opened.images.settled() ?? Promise.resolve()).then(() => performance.now() - started);
  const queue = opened.mirror.queue;
  const idle = () => queue.status() === 'idle' && queue.pending() === 0;
  await until(idle, 'the converge pass');
  const converge = performance.now() - started - open;
  const convergeWrites = writes;
  const imagesMs = await imagesIn;
  const imagesStored = await db.images.count();

  /** Changes 1,000 case events and answers the time until the mirror has written them. */
  const change1000 = async (mark: string) => {
    const events = (await db.events.limit(1000).toArray()).map((event) => ({ ...event, title: `${event.title} (${mark})`, updatedAt: Date.now() }));
    const changed = performance.now();
    await db.events.bulkPut(events);
    await until(() => queue.status() === 'busy' || queue.pending() > 0, 'the changes to be seen', 10000).catch(() => undefined);
    await until(idle, 'the 1,000 writes');
    return performance.now() - changed;
  };
  const write1000 = await change1000('zmienione');
  fs.durable = true;
  const write1000Durable = await change1000('zmienione znowu');
  opened.close();
  // The kernel's high-water mark: the process runs this opening and nothing else.
  const peakKiB = Math.round(process.resourceUsage().maxRSS - rssBeforeKiB);
  const records = opened.loaded.records;
  // Again into the database the opening left: only what differs is written.
  const keptPhases: Record<string, number> = {};
  const again = performance.now();
  const reopened = await openFolder({ fs, root, db, grant: async (path) => path, onPhase: (phase, ms) => (keptPhases[phase] = ms) });
  const openKept = performance.now() - again;
  await reopened.images.settled();
  reopened.close();
  db.close();
  await Dexie.delete(name);
  return {
    reading: phases.reading,
    conversions: phases.conversions,
    refill: phases.refill,
    converge,
    open,
    images: imagesMs,
    openKept,
    refillKept: keptPhases.refill,
    write1000,
    write1000Durable,
    convergeWrites,
    records,
    imagesStored,
    peakKiB,
  };
}
