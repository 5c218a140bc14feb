// What the archive benchmarks share: running a task of the page half and
// waiting for its result, the memory of a process tree, and the figures' texts.
import { readdirSync, readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';

export async function runInPage<T>(page: Page, call: string, ...args: unknown[]): Promise<T> {
  await page.evaluate(({ call, args }) => (window as never as Record<string, Record<string, (...a: unknown[]) => void>>).__archiveBench[call](...args), { call, args });
  await page.waitForFunction(() => {
    const bench = (window as never as { __archiveBench: { result: unknown; error: string | null } }).__archiveBench;
    return bench.result !== null || bench.error !== null;
  }, undefined, { timeout: 1_200_000, polling: 100 });
  const { result, error } = await page.evaluate(() => (window as never as { __archiveBench: { result: unknown; error: string | null } }).__archiveBench);
  if (error !== null) throw new Error(error);
  return result as T;
}

/** The resident memory of the process and all its descendants, in KiB. */
export function treeRssKiB(root: number): number {
  const children = new Map<number, number[]>();
  const rss = new Map<number, number>();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const status = readFileSync(`/proc/${name}/status`, 'utf8');
      const kib = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
      rss.set(Number(name), kib);
      children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
    } catch {
      // The process ended while it was read.
    }
  }
  let total = 0;
  const queue = [root];
  while (queue.length > 0) {
    const pid = queue.pop() as number;
    total += rss.get(pid) ?? 0;
    queue.push(...(children.get(pid) ?? []));
  }
  return total;
}

export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
export const seconds = (ms: number) => `${(ms / 1000).toFixed(2)} s`;
export const mibText = (bytes: number) => `${(bytes / 1048576).toFixed(0)} MiB`;
export const loads = (runs: { load: number }[]) => {
  const values = runs.map((run) => run.load);
  return `load ${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)}`;
};

/** A measured step: its time, the size it made or read, and the machine's 1-minute load average when it ended. */
export interface Timed {
  ms: number;
  size: number;
  load: number;
}

/** The large case: recordings of these sizes and photos of PHOTO_MIB each, MiB ($RECORDINGS_MIB, $PHOTOS). */
export const RECORDINGS_MIB = (process.env.RECORDINGS_MIB ?? '256,256,256,256').split(',').map(Number);
export const PHOTOS = Number(process.env.PHOTOS ?? 200);
export const PHOTO_MIB = 1;
