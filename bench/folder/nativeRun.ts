// The native half of the folder benchmark: the program under Xvfb with the
// generated folder granted as in an earlier run; the page half runs in its
// own page. Peak memory of the host and of its web process comes from the
// kernel's high-water mark, reset just before the opening.
import { realpathSync, existsSync, writeFileSync, mkdirSync, cpSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
// @ts-expect-error: a plain module of the end-to-end tests
import { program, startDisplay, startHost, waitFor } from '../../e2e/channel/hostSession.mjs';
import { buildPageScript, findProcesses, watchPeaks, type ProcessesMemory } from '../nativeHost';

const here = resolve(new URL('.', import.meta.url).pathname);

/** An opening's times and counts, with the memory the program's processes took during it. */
export interface NativeMeasure extends ProcessesMemory {
  reading: number;
  conversions: number;
  refill: number;
  open: number;
  converge: number;
  write1000: number;
  records: number;
  /** From the start of the opening until every image is in the database, ms. */
  images: number;
  /** The opening again into the database the first left, and its refill, ms. */
  openKept: number;
  refillKept: number;
  /** Images in the database once they are all in. */
  imagesStored: number;
  broken: number;
  /** The page's longest task during the reading, and during the whole opening, ms (gaps of a 5 ms timer). */
  longestGapReading: number;
  longestGap: number;
  /** The page's longest task after the opening, until the converge pass is done and the images are in, ms. */
  longestGapImages: number;
  /** The machine's 1-minute load average when the opening ended. */
  load: number;
}

/** `beforeEach` runs before every opening: the reference of the same moment. */
export async function measureNative(folder: string, runs: number, beforeEach: () => void = () => {}): Promise<NativeMeasure[]> {
  if (!existsSync(program)) throw new Error(`${program} is missing: run make build first`);
  const script = await buildPageScript(join(here, 'pageHarness.ts'), 'folderBenchBundle');
  const display = await startDisplay();
  let root = '';
  const host = await startHost(display.display, {
    prepareHome: (home: string) => {
      root = join(realpathSync(home), 'Morvenna');
      cpSync(folder, root, { recursive: true });
      const registry = join(home, '.config', 'pl.morvenna.desktop');
      mkdirSync(registry, { recursive: true });
      writeFileSync(join(registry, 'uprawnienia-folderow.json'), JSON.stringify({ granted: [root], machine: 'bench-1' }));
    },
  });
  try {
    await host.run(script);
    const processes = findProcesses(host.home);
    const measures: NativeMeasure[] = [];
    for (let run = 0; run < runs; run += 1) {
      beforeEach();
      const memoryTaken = watchPeaks(processes);
      await host.run('window.__folderBench.start(arguments[0], arguments[1]);', root, `bench-${run}`);
      await waitFor(async () => (await host.run('const b = window.__folderBench; return b.result !== null || b.error !== null;')) as boolean, 'the opening', 900000);
      const outcome = (await host.run('return { result: window.__folderBench.result, error: window.__folderBench.error };')) as { result: Omit<NativeMeasure, `${string}KiB` | 'load'>; error: string | null };
      if (outcome.error !== null) throw new Error(outcome.error);
      const memory = memoryTaken();
      await host.run('window.__folderBench.reopen(arguments[0], arguments[1]);', root, `bench-${run}`);
      await waitFor(async () => (await host.run('const b = window.__folderBench; return b.result !== null || b.error !== null;')) as boolean, 'the opening again', 900000);
      const again = (await host.run('return { result: window.__folderBench.result, error: window.__folderBench.error };')) as { result: { openKept: number; refillKept: number }; error: string | null };
      if (again.error !== null) throw new Error(again.error);
      measures.push({ ...outcome.result, ...again.result, load: loadavg()[0], ...memory });
    }
    return measures;
  } finally {
    await host.stop();
    await display.stop();
  }
}
