// What the benchmarks of the program itself share: a page script of their own
// built by vite, the program's processes under the wrapper of a home (the host,
// its web process and its network process), and their memory from the kernel.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
// @ts-expect-error: a plain module of the end-to-end tests
import { program } from '../e2e/channel/hostSession.mjs';

const repo = resolve(new URL('.', import.meta.url).pathname, '..');

/** `entry` built into one classic script that sets its global `bundleName`, as its text. */
export async function buildPageScript(entry: string, bundleName: string): Promise<string> {
  const out = mkdtempSync(join(tmpdir(), 'morvenna-bench-page-'));
  try {
    await build({
      configFile: join(repo, 'e2e/desktop/harness/vite.config.mjs'),
      build: { outDir: out, lib: { entry, formats: ['iife'], name: bundleName, fileName: () => 'bench.js' } },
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

export interface ProgramProcesses {
  host: number;
  web: number;
  /** The webview's network process, which keeps its IndexedDB. */
  network: number;
}

/** The program's process under the wrapper of this home, its web process and its network process. */
export function findProcesses(home: string): ProgramProcesses {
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

/** A size field of the process's status (VmRSS, VmHWM), KiB. */
export const statusKiB = (pid: number, field: string) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(readFileSync(`/proc/${pid}/status`, 'utf8'))![1]);
/** Resets the kernel's peak resident size of the process to its current one. */
export const resetPeak = (pid: number) => writeFileSync(`/proc/${pid}/clear_refs`, '5');

/** The resident memory of the program's three processes before a measured step, and the growth of each at its peak during it, KiB. */
export interface ProcessesMemory {
  /** Peak resident memory during the step above the resident memory before it, KiB. */
  hostPeakKiB: number;
  webPeakKiB: number;
  networkPeakKiB: number;
  hostBeforeKiB: number;
  webBeforeKiB: number;
  networkBeforeKiB: number;
}

/**
 * Notes the resident memory of the three processes and resets their peaks;
 * call the answer when the step has ended for the memory it took.
 */
export function watchPeaks({ host, web, network }: ProgramProcesses): () => ProcessesMemory {
  const hostBeforeKiB = statusKiB(host, 'VmRSS');
  const webBeforeKiB = statusKiB(web, 'VmRSS');
  const networkBeforeKiB = statusKiB(network, 'VmRSS');
  for (const pid of [host, web, network]) resetPeak(pid);
  return () => ({
    hostPeakKiB: statusKiB(host, 'VmHWM') - hostBeforeKiB,
    webPeakKiB: statusKiB(web, 'VmHWM') - webBeforeKiB,
    networkPeakKiB: statusKiB(network, 'VmHWM') - networkBeforeKiB,
    hostBeforeKiB,
    webBeforeKiB,
    networkBeforeKiB,
  });
}
