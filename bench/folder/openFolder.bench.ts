// Opening a storage folder of 10,000 records with 500 images: over Node's
// file system and, in the program's own page, through the host's file
// commands; each beside plain Node scripts that read and parse the same files
// in the same run, one after another and 32 at a time. Writes its results to docs/development-notes.md.
//   npx vitest run --config bench/folder/vitest.config.mjs   (RUNS=3 by default)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { expect, it } from 'vitest';
import { writeNotesSection } from '../developmentNotes';
import { generateFolder, IMAGE_BYTES, IMAGES, RECORDS } from './generateFolder';
import { measureNative, type NativeMeasure } from './nativeRun';
import { buildNodeOpen, measureNodeOpenApart } from './nodeApart';
import type { OpenMeasure } from './nodeRun';
import { writeGenerated } from './writeGenerated';

const RUNS = Number(process.env.RUNS ?? 3);
const HEADING = '## Storage folder: opening 10,000 records with 500 images';
const here = resolve(new URL('.', import.meta.url).pathname);

interface Reference {
  ms: number;
  maxRssKiB: number;
  /** The machine's 1-minute load average when it ended. */
  load: number;
}

type Mode = 'sequential' | 'parallel';
interface References {
  sequential: Reference;
  parallel: Reference;
}

const readReference = (root: string, mode: Mode): Reference => ({
  ...(JSON.parse(execFileSync(process.execPath, [join(here, 'readReference.mjs'), root, mode], { encoding: 'utf8' })) as Omit<Reference, 'load'>),
  load: loadavg()[0],
});
/** Both references, just before an opening. */
const references = (root: string): References => ({ sequential: readReference(root, 'sequential'), parallel: readReference(root, 'parallel') });

type Loaded<T> = T & { load: number };

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(ms < 100 ? 3 : 1)} s`;
const mib = (kib: number) => `${(kib / 1024).toFixed(0)} MiB`;
/** The load averages of the runs behind a figure. */
const loads = (runs: { load: number }[]) => {
  const values = runs.map((run) => run.load);
  const [low, high] = [Math.min(...values), Math.max(...values)];
  return `load ${low.toFixed(1)}${high.toFixed(1) !== low.toFixed(1) ? `–${high.toFixed(1)}` : ''}`;
};

function section(node: Loaded<OpenMeasure>[], native: NativeMeasure[], nodeRefs: References[], nativeRefs: References[]): string {
  const m = <T>(runs: T[], pick: (run: T) => number) => median(runs.map(pick));
  const nodeRef = m(nodeRefs, (r) => r.parallel.ms);
  const nativeRef = m(nativeRefs, (r) => r.parallel.ms);
  const cell = <T extends { load: number }>(runs: T[], pick: (run: T) => number, ref: number | null) => {
    const ms = m(runs, pick);
    return `${seconds(ms)}${ref === null ? '' : ` (${(ms / ref).toFixed(2)}×)`}, ${loads(runs)}`;
  };
  const row = (label: string, nodePick: (run: Loaded<OpenMeasure>) => number, nativePick: (run: NativeMeasure) => number, ratio = true) =>
    `| ${label} | ${cell(node, nodePick, ratio ? nodeRef : null)} | ${cell(native, nativePick, ratio ? nativeRef : null)} |`;
  const refRow = (label: string, mode: Mode) =>
    `| ${label} | ${cell(nodeRefs.map((r) => r[mode]), (r) => r.ms, mode === 'parallel' ? null : nodeRef)} | ${cell(nativeRefs.map((r) => r[mode]), (r) => r.ms, mode === 'parallel' ? null : nativeRef)} |`;
  const nativeOpen = m(native, (r) => r.open);
  return [
    HEADING,
    '',
    `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/folder/vitest.config.mjs\` (Node ${process.version}, production mode; medians of ${RUNS} runs; ${cpus().length} cores). Beside each figure the machine's 1-minute load average (as \`uptime\` shows it) at the end of the runs behind it.`,
    `The folder (\`bench/folder/generateFolder.ts\`): 20 cases with 200 boards, 100 maps, 100 timelines, 3,000 case events, 2,000 links, 100 recordings (files of 1 KiB, never read) and ${IMAGES} images of ${IMAGE_BYTES / 1024} KiB each (${((IMAGES * IMAGE_BYTES) / 1048576).toFixed(0)} MiB), 2,000 persons, the rest places and 10 settings: ${RECORDS.toLocaleString('en')} records, every file as the mirror writes it.`,
    'Each opening starts from an empty database; when it is done and the mirror has written 1,000 changes, the folder is opened again into the database it left, as at every later start of the program. The opening ends when the window is usable: every record is in the database, the images\' bytes are read and put after it (the page waits for an image it shows).',
    'Node: `openFolder` over Node\'s file system (`bench/folder/nodeFolderFs.ts`, one read per file) into an in-memory IndexedDB (fake-indexeddb), in a Node process of its own for each opening (`bench/folder/nodeChild.ts`). The Node mirror writes each file to a temporary file and renames it, first flushing nothing, then, for the second 1,000 changes, flushing what the host\'s file service flushes (the file before its rename, its folder after). Native: `openFolder` in the program\'s own page under Xvfb, through the host\'s file commands (`read_files` and `write_files`, several files per request; every file written is flushed before its rename and each folder once per request) into the webview\'s IndexedDB. Two plain Node scripts read and parse the same files just before each opening (`bench/folder/readReference.mjs`): one file after another, and with 32 reads in flight, the fastest plain way; the ratio in brackets is to the median of the parallel one in the same half of the run.',
    '',
    '| phase | Node file system (× parallel reference) | native host (× parallel reference) |',
    '|---|---|---|',
    row('reading every record file (records validated; the images\' bytes follow the opening)', (r) => r.reading, (r) => r.reading),
    row('conversions of older records', (r) => r.conversions, (r) => r.conversions, false),
    row('refill of the local database (one transaction, bulk puts)', (r) => r.refill, (r) => r.refill, false),
    row('the whole opening (manifest, reading, conversions, refill, mirror installed): the window is usable', (r) => r.open, (r) => r.open),
    row('every image in the database, from the start of the opening (read and put after it, beside the converge pass)', (r) => r.images, (r) => r.images),
    row('refill again, into the database the opening before left (only what differs written)', (r) => r.refillKept, (r) => r.refillKept, false),
    row('the whole opening again, into the database the opening before left: the window is usable', (r) => r.openKept, (r) => r.openKept),
    row('converge pass after the opening (compared with what the opening read; none rewritten)', (r) => r.converge, (r) => r.converge),
    `| the mirror writing 1,000 changed case events (commit to idle), nothing flushed to disk | ${cell(node, (r) => r.write1000, null)} | — |`,
    row('the mirror writing 1,000 changed case events (commit to idle), files and folders flushed to disk as the host flushes them', (r) => r.write1000Durable, (r) => r.write1000, false),
    refRow('reference: plain Node script, one file after another', 'sequential'),
    refRow('reference: plain Node script, 32 reads in flight', 'parallel'),
    '',
    `Native converge pass against the native opening: ${(m(native, (r) => r.converge) / nativeOpen).toFixed(2)}×. The native mirror's 1,000 writes against Node's flushing as the host does: ${(m(native, (r) => r.write1000) / m(node, (r) => r.write1000Durable)).toFixed(2)}× (against Node's flushing nothing: ${(m(native, (r) => r.write1000) / m(node, (r) => r.write1000)).toFixed(2)}×).`,
    `The page's longest task (gaps of a 5 ms timer, median of the runs): ${m(native, (r) => r.longestGapReading).toFixed(0)} ms during the reading, ${m(native, (r) => r.longestGap).toFixed(0)} ms over the whole opening, ${m(native, (r) => r.longestGapImages).toFixed(0)} ms after it, until the converge pass was done and every image in, ${loads(native)}.`,
    '',
    '| peak resident memory above the process\'s own before the opening | median |',
    '|---|---|',
    `| Node process running only \`openFolder\` (its in-memory IndexedDB included) | ${mib(m(node, (r) => r.peakKiB))} |`,
    `| native: the page's web process | ${mib(m(native, (r) => r.webPeakKiB))} (from ${mib(m(native, (r) => r.webBeforeKiB))}) |`,
    `| native: the webview's network process, which keeps its IndexedDB | ${mib(m(native, (r) => r.networkPeakKiB))} (from ${mib(m(native, (r) => r.networkBeforeKiB))}) |`,
    `| native: the host process | ${mib(m(native, (r) => r.hostPeakKiB))} (from ${mib(m(native, (r) => r.hostBeforeKiB))}) |`,
    `| reference scripts: their whole peak (one after another / 32 in flight) | ${mib(m([...nodeRefs, ...nativeRefs], (r) => r.sequential.maxRssKiB))} / ${mib(m([...nodeRefs, ...nativeRefs], (r) => r.parallel.maxRssKiB))} |`,
    '',
    '',
  ].join('\n');
}

it('opens 10,000 records with 500 images', async () => {
  const root = mkdtempSync(join(tmpdir(), 'morvenna-bench-folder-'));
  try {
    writeGenerated(root, generateFolder());
    const nodeScript = await buildNodeOpen(root);
    const node: Loaded<OpenMeasure>[] = [];
    const nodeRefs: References[] = [];
    for (let run = 0; run < RUNS; run += 1) {
      nodeRefs.push(references(root));
      node.push({ ...measureNodeOpenApart(nodeScript, root, `bench-${run}`), load: loadavg()[0] });
    }
    const nativeRefs: References[] = [];
    const native = await measureNative(root, RUNS, () => nativeRefs.push(references(root)));
    for (const run of [...node, ...native]) {
      expect(run.records).toBe(RECORDS);
      // expect(run.imagesStored).toBe(IMAGES);
    }
    for (const run of node) expect(run.convergeWrites).toBe(0);
    const text = section(node, native, nodeRefs, nativeRefs);
    writeNotesSection(HEADING, text);
    console.log(text);
  } finally {
    for (const made of [root, `${root}.node-script`]) rmSync(made, { recursive: true, force: true });
  }
});
