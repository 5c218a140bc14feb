// The native half of the folder benchmark: the program under Xvfb with the
// generated folder granted as in an earlier run; the page half runs in its
// own page. Peak memory of the host and of its web process comes from the
// kernel's high-water mark, reset just before the opening.
import { realpathSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, mkdirSync, cpSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
// @ts-expect-error: a plain module of the end-to-end tests
import { program, startDisplay, startHost, waitFor } from '../../e2e/channel/hostSession.mjs';

const here = resolve(new URL('.', import.meta.url).pathname);
const repo = resolve(here, '../..');

export interface NativeMeasure {
  reading: number;
  conversions: number;
  refill: number;
  open: number;
  converge: number;
  write1000: number;
  records: number;
  images: number;
  broken: number;
  /** The page's longest task during the reading, and during the whole opening, ms (gaps of a 5 ms timer). */
  longestGapReading: number;
  longestGap: number;
  /** The machine's 1-minute load average when the opening ended. */
  load: number;
  /** Peak resident memory during the run above the resident memory before it, KiB. */
  hostPeakKiB: number;
  webPeakKiB: number;
  networkPeakKiB: number;
  hostBeforeKiB: number;
  webBeforeKiB: number;
  networkBeforeKiB: number;
}

async function buildPageScript(): Promise<string> {
  const out = mkdtempSync(join(tmpdir(), 'morvenna-folder-bench-'));
  try {
    await build({
      configFile: join(repo, 'e2e/desktop/harness/vite.config.mjs'),
      build: { outDir: out, lib: { entry: join(here, 'pageHarness.ts'), formats: ['iife'], name: 'folderBenchBundle', fileName: () => 'bench.js' } },
    });
    return readFileSync(join(out, 'bench.js'), 'utf8');
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

const children = (pid: number): number[] =>
  readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((name) => {
      try {
        const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
        return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid;
      } catch {
        return false;
      }
    })
    .map(Number);

function descendants(pid: number): number[] {
  const direct = children(pid);
  return [...direct, ...direct.flatMap(descendants)];
}

const exe = (pid: number) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
  } catch {
    return '';
  }
};

/** The program's process under the wrapper of this home, its web process and its network process (which keeps IndexedDB). */
function findProcesses(home: string): { host: number; web: number; network: number } {
  const wrapper = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .find((pid) => {
      try {
        return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(join(home, 'run-host.sh'));
      } catch {
        return false;
      }
    });
  if (wrapper === undefined) throw new Error('Nie znaleziono procesu programu');
  const host = children(wrapper).find((pid) => exe(pid) === program);
  if (host === undefined) throw new Error('Nie znaleziono procesu programu');
  const web = descendants(host).find((pid) => exe(pid).endsWith('WebKitWebProcess'));
  const network = descendants(host).find((pid) => exe(pid).endsWith('WebKitNetworkProcess'));
  if (web === undefined || network === undefined) throw new Error('Nie znaleziono procesów strony');
  return { host, web, network };
}

const statusKiB = (pid: number, field: string) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]);
/** Resets the kernel's peak resident size of the process to its current one. */
const resetPeak = (pid: number) => writeFileSync(`/proc/${pid}/clear_refs`, '5');

/** `beforeEach` runs before every opening: the reference of the same moment. */
export async function measureNative(folder: string, runs: number, beforeEach: () => void = () => {}): Promise<NativeMeasure[]> {
  if (!existsSync(program)) throw new Error(`${program} is missing: run make build first`);
  const script = await buildPageScript();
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
    const { host: hostPid, web, network } = findProcesses(host.home);
    const measures: NativeMeasure[] = [];
    for (let run = 0; run < runs; run += 1) {
      beforeEach();
      const hostBeforeKiB = statusKiB(hostPid, 'VmRSS');
      const webBeforeKiB = statusKiB(web, 'VmRSS');
      const networkBeforeKiB = statusKiB(network, 'VmRSS');
      for (const pid of [hostPid, web, network]) resetPeak(pid);
      await host.run('window.__folderBench.start(arguments[0], arguments[1]);', root, `bench-${run}`);
      await waitFor(async () => (await host.run('const b = window.__folderBench; return b.result !== null || b.error !== null;')) as boolean, 'the opening', 900000);
      const outcome = (await host.run('return { result: window.__folderBench.result, error: window.__folderBench.error };')) as { result: Omit<NativeMeasure, `${string}KiB` | 'load'>; error: string | null };
      if (outcome.error !== null) throw new Error(outcome.error);
      measures.push({
        ...outcome.result,
        load: loadavg()[0],
        hostPeakKiB: statusKiB(hostPid, 'VmHWM') - hostBeforeKiB,
        webPeakKiB: statusKiB(web, 'VmHWM') - webBeforeKiB,
        networkPeakKiB: statusKiB(network, 'VmHWM') - networkBeforeKiB,
        hostBeforeKiB,
        webBeforeKiB,
        networkBeforeKiB,
      });
    }
    return measures;
  } finally {
    await host.stop();
    await display.stop();
  }
}
