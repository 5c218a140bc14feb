// The page half of the native folder benchmark: opens the folder through the
// host's file commands into the webview's own IndexedDB, waits for the
// converge pass, then has the mirror write 1,000 changed records. Started by
// `window.__folderBench.start(root, name)`; the result lands in `window.__folderBench.result`.
// `window.__folderBench.reopen(root, name)` then opens the folder again into the
// database that opening left, and deletes it.
import Dexie from 'dexie';
import { createPlatform } from '../../web/desktop/desktopPlatform';
import { openFolder } from '../../web/desktop/openFolder';
import { LocalDatabase } from '../../web/model/localDatabase';

const bench = {
  result: null as unknown,
  error: null as string | null,
  start(root: string, name: string): void {
    bench.track(run(root, name));
  },
  reopen(root: string, name: string): void {
    bench.track(runKept(root, name));
  },
  track(running: Promise<unknown>): void {
    bench.result = null;
    bench.error = null;
    running.then(
      (result) => (bench.result = result),
      (failure) => (bench.error = String(failure?.stack ?? failure)),
    );
  },
};

async function settle(done: () => boolean): Promise<void> {
  while (!done()) await new Promise((resume) => setTimeout(resume, 5));
}

async function run(root: string, name: string) {
  const platform = await createPlatform();
  // As the start-up does: the stored root is granted again first.
  await platform.grant(root);
  const phases: Record<string, number> = {};
  const db = new LocalDatabase(name);
  // The page's longest stretch without a turn of its event loop: a timer
  // every 5 ms that finds a longer gap since its last run was held up by a task.
  let last = performance.now();
  let longestGap = 0;
  let longestGapReading = 0;
  let longestGapImages = 0;
  let reading = true;
  let opening = true;
  const ticker = setInterval(() => {
    const now = performance.now();
    if (opening) longestGap = Math.max(longestGap, now - last);
    else longestGapImages = Math.max(longestGapImages, now - last);
    if (reading) longestGapReading = longestGap;
    last = now;
  }, 5);
  const started = performance.now();
  const opened = await openFolder({
    fs: platform.fs,
    root,
    db,
    grant: (path) => platform.grant(path),
    onPhase: (phase, ms) => {
      phases[phase] = ms;
      if (phase === 'reading') reading = false;
    },
  });
  const open = performance.now() - started;
  opening = false;
  // The images' bytes follow the opening, beside the converge pass.
  const imagesIn = (opened.images.settled() ?? Promise.resolve()).then(() => performance.now() - started);
  const queue = opened.mirror.queue;
  const idle = () => queue.status() === 'idle' && queue.pending() === 0;
  await settle(idle);
  const converge = performance.now() - started - open;
  const images = await imagesIn;
  clearInterval(ticker);
  const imagesStored = await db.images.count();
  const events = (await db.events.limit(1000).toArray()).map((event) => ({ ...event, title: `${event.title} (zmienione)`, updatedAt: Date.now() }));
  const changed = performance.now();
  await db.events.bulkPut(events);
  await settle(() => !idle());
  await settle(idle);
  const write1000 = performance.now() - changed;
  opened.close();
  const records = opened.loaded.records;
  const result = {
    ...phases,
    open,
    images,
    converge,
    write1000,
    longestGap,
    longestGapReading,
    longestGapImages,
    records,
    imagesStored,
    broken: opened.loaded.broken.length,
  };
  db.close();
  return result;
}

/** The opening again into the database the last one left: only what differs is written. */
async function runKept(root: string, name: string) {
  const platform = await createPlatform();
  await platform.grant(root);
  const phases: Record<string, number> = {};
  const db = new LocalDatabase(name);
  const started = performance.now();
  const opened = await openFolder({ fs: platform.fs, root, db, grant: (path) => platform.grant(path), onPhase: (phase, ms) => (phases[phase] = ms) });
  const open = performance.now() - started;
  await opened.images.settled();
  const queue = opened.mirror.queue;
  await settle(() => queue.status() === 'idle' && queue.pending() === 0);
  opened.close();
  db.close();
  await Dexie.delete(name);
  return { openKept: open, refillKept: phases.refill, readingKept: phases.reading };
}

(window as unknown as { __folderBench: typeof bench }).__folderBench = bench;
