// The memory of the processes a benchmark started (a browser and its helpers),
// read from the kernel.
import { readdirSync, readFileSync } from 'node:fs';

/** The ids of every process below this one. */
export function descendants() {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // The process ended while the list was read.
    }
  }
  const found = [];
  const queue = [process.pid];
  while (queue.length > 0) {
    for (const child of children.get(queue.shift()) ?? []) {
      found.push(child);
      queue.push(child);
    }
  }
  return found;
}

/** The summed proportional memory (PSS) of every process below this one, in bytes. */
export function descendantsPss() {
  let total = 0;
  for (const pid of descendants()) {
    try {
      const match = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (match) total += Number(match[1]) * 1024;
    } catch {
      // Gone, or not ours to read.
    }
  }
  return total;
}

/** Samples `measure` every `everyMs` until stopped: { stop() → the highest sample }. */
export function samplePeak(measure, everyMs = 50) {
  let peak = measure();
  const timer = setInterval(() => {
    peak = Math.max(peak, measure());
  }, everyMs);
  return {
    stop() {
      clearInterval(timer);
      return Math.max(peak, measure());
    },
  };
}
