// The native half of the archive import benchmark: the program under Xvfb,
// each import in a fresh home (so in an empty database), the archive handed
// to the page's file chooser as the user picks it. The archive itself is made
// by the program's own page in a run of its own. Peak memory of the host, its
// web process and its network process comes from the kernel's high-water
// mark, reset just before the import.
import { realpathSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
// @ts-expect-error: a plain module of the end-to-end tests
import { startHost, waitFor } from '../../e2e/channel/hostSession.mjs';
// @ts-expect-error: a plain module of the end-to-end tests
import { writeGrantedFolder } from '../../e2e/support/grantedFolder.mjs';
import { buildPageScript, findProcesses, watchPeaks, type ProcessesMemory } from '../nativeHost';
import { treeRssKiB, type Timed } from './benchPage';

const here = resolve(new URL('.', import.meta.url).pathname);
const CHOOSER_ID = 'archive-bench-chooser';

interface Host {
  home: string;
  run(body: string, ...args: unknown[]): Promise<unknown>;
  sendKeys(css: string, text: string): Promise<void>;
  stop(): Promise<void>;
}

export const buildNativePage = () => buildPageScript(join(here, 'nativePage.ts'), 'archiveBenchBundle');

/** Runs a task of the page half and waits for its result; fails with the page's failure. */
async function task<T>(host: Host, call: string, ...args: unknown[]): Promise<T> {
  await host.run(`const [call, args] = arguments; window.__archiveBench[call](...args);`, call, args);
  await waitFor(async () => (await host.run('const b = window.__archiveBench; return b.result !== null || b.error !== null;')) as boolean, call, 1_800_000);
  const { result, error } = (await host.run('return { result: window.__archiveBench.result, error: window.__archiveBench.error };')) as { result: T; error: string | null };
  if (error !== null) throw new Error(error);
  return result;
}

async function withHost<T>(display: string, script: string, prepareHome: (home: string) => void, use: (host: Host) => Promise<T>): Promise<T> {
  const host = (await startHost(display, { prepareHome })) as Host;
  try {
    await host.run(script);
    return await use(host);
  } finally {
    await host.stop();
  }
}

/**
 * Seeds the database of a fresh profile (`seed` is a task of the page half
 * with its arguments) and writes the full backup's archive as `name` into
 * `folder`; answers its path and size.
 */
export async function makeArchive(display: string, script: string, seed: [string, ...unknown[]], folder: string, name: string): Promise<{ path: string; size: number; skipped: number }> {
  const granted = realpathSync(folder);
  const path = join(granted, name);
  return withHost(display, script, (home) => writeGrantedFolder(home, granted), async (host) => {
    await task<number>(host, ...seed);
    return { path, ...(await task<{ size: number; skipped: number }>(host, 'saveArchive', granted, path)) };
  });
}

export interface NativeImport extends Timed, ProcessesMemory {
  failed: number;
  cases: number;
  /** The resident memory of the host with all its processes, summed and sampled every 50 ms: before, and growth at the peak, KiB. */
  treeBeforeKiB: number;
  treePeakKiB: number;
}

/** The archive at `path` picked in the page's file chooser, as the user picks it. */
async function choose(host: Host, path: string): Promise<void> {
  await host.run('window.__archiveBench.addChooser(arguments[0]);', CHOOSER_ID);
  await host.sendKeys(`#${CHOOSER_ID}`, path);
}

/** The import's steps, each timed alone, ms. */
export interface ImportSteps {
  /** Reading the archive: its entries checked and the manifest's records parsed. */
  read: number;
  /** The records prepared for the transaction (new ids, the images' Blobs). */
  prepare: number;
  /** The one transaction that writes every record and image. */
  transaction: number;
  cases: number;
  load: number;
}

/** The archive at `path` chosen in the page of a fresh profile and imported step by step. */
export async function importStepsInFreshProfile(display: string, script: string, path: string): Promise<ImportSteps> {
  return withHost(display, script, () => {}, async (host) => {
    await choose(host, path);
    return { ...(await task<Omit<ImportSteps, 'load'>>(host, 'importSteps')), load: loadavg()[0] };
  });
}

/**
 * The archive at `path` chosen in the page of a fresh profile and imported;
 * with `unzipFirst`, the plain unzip of the same File runs in the same page just before.
 */
export async function importInFreshProfile(display: string, script: string, path: string, unzipFirst: boolean): Promise<{ plain: Timed | null; imported: NativeImport }> {
  return withHost(display, script, () => {}, async (host) => {
    await choose(host, path);
    const plain = unzipFirst ? { ...(await task<Timed>(host, 'unzipChosen')), load: loadavg()[0] } : null;
    const processes = findProcesses(host.home);
    const hostPid = processes.host;
    const treeBeforeKiB = treeRssKiB(hostPid);
    let treePeak = treeBeforeKiB;
    const memoryTaken = watchPeaks(processes);
    const sampler = setInterval(() => {
      treePeak = Math.max(treePeak, treeRssKiB(hostPid));
    }, 50);
    let result: Omit<NativeImport, 'load' | `${string}KiB`>;
    try {
      result = await task(host, 'importChosen');
    } finally {
      clearInterval(sampler);
    }
    treePeak = Math.max(treePeak, treeRssKiB(hostPid));
    return {
      plain,
      imported: {
        ...result,
        load: loadavg()[0],
        ...memoryTaken(),
        treeBeforeKiB,
        treePeakKiB: treePeak - treeBeforeKiB,
      },
    };
  });
}
