// Opening a storage folder of 10,000 records with 500 images: over Node's
// file system and, in the program's own page, through the host's file
// commands; each beside a plain Node script that reads and parses the same
// files in the same run. Writes its results to docs/development-notes.md.
//   npx vitest run --config bench/folder/vitest.config.mjs   (RUNS=3 by default)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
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
}

const reference = (root: string): Reference =>
  JSON.parse(execFileSync(process.execPath, [join(here, 'readReference.mjs'), root], { encoding: 'utf8' })) as Reference;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(ms < 100 ? 3 : 1)} s`;
const mib = (kib: number) => `${(kib / 1024).toFixed(0)} MiB`;

function section(node: OpenMeasure[], native: NativeMeasure[], nodeRefs: Reference[], nativeRefs: Reference[], load: number[]): string {
  const m = <T>(runs: T[], pick: (run: T) => number) => median(runs.map(pick));
  const nodeRef = m(nodeRefs, (r) => r.ms);
  const nativeRef = m(nativeRefs, (r) => r.ms);
  const row = (label: string, nodeMs: number, nativeMs: number, ratio = true) =>
    `| ${label} | ${seconds(nodeMs)}${ratio ? ` (${(nodeMs / nodeRef).toFixed(2)}×)` : ''} | ${seconds(nativeMs)}${ratio ? ` (${(nativeMs / nativeRef).toFixed(2)}×)` : ''} |`;
  return [
    HEADING,
    '',
    `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/folder/vitest.config.mjs\` (Node ${process.version}, production mode; medians of ${RUNS} runs; load average ${load.map((v) => v.toFixed(0)).join(', ')} on 8 cores, other builds running beside).`,
    `The folder (\`bench/folder/generateFolder.ts\`): 20 cases with 200 boards, 100 maps, 100 timelines, 3,000 case events, 2,000 links, 100 recordings (files of 1 KiB, never read) and ${IMAGES} images of ${IMAGE_BYTES / 1024} KiB each (${((IMAGES * IMAGE_BYTES) / 1048576).toFixed(0)} MiB), 2,000 persons, the rest places and 10 settings: ${RECORDS.toLocaleString('en')} records, every file as the mirror writes it.`,
    'Node: `openFolder` over Node\'s file system (`bench/folder/nodeFolderFs.ts`) into an in-memory IndexedDB (fake-indexeddb), in a Node process of its own for each opening (`bench/folder/nodeChild.ts`). Native: `openFolder` in the program\'s own page under Xvfb, through the host\'s file commands into the webview\'s IndexedDB. The reference is a plain Node script reading and parsing the same files one after another (`bench/folder/readReference.mjs`), run just before each opening; the ratio in brackets is to its median in the same half of the run.',
    '',
    '| phase | Node file system (× reference) | native host (× reference) |',
    '|---|---|---|',
    row('reading every file (records validated, images read)', m(node, (r) => r.reading), m(native, (r) => r.reading)),
    row('conversions of older records', m(node, (r) => r.conversions), m(native, (r) => r.conversions), false),
    row('refill of the local database', m(node, (r) => r.refill), m(native, (r) => r.refill), false),
    row('the whole opening (manifest, reading, conversions, refill, mirror installed)', m(node, (r) => r.open), m(native, (r) => r.open)),
    row('converge pass after the opening (every file read and compared; none rewritten)', m(node, (r) => r.converge), m(native, (r) => r.converge)),
    row('the mirror writing 1,000 changed case events (commit to idle)', m(node, (r) => r.write1000), m(native, (r) => r.write1000), false),
    `| reference: plain Node script reading and parsing the same files | ${seconds(nodeRef)} | ${seconds(nativeRef)} |`,
    '',
    '| peak resident memory above the process\'s own before the opening | median |',
    '|---|---|',
    `| Node process running only \`openFolder\` (its in-memory IndexedDB included) | ${mib(m(node, (r) => r.peakKiB))} |`,
    `| native: the page's web process | ${mib(m(native, (r) => r.webPeakKiB))} (from ${mib(m(native, (r) => r.webBeforeKiB))}) |`,
    `| native: the webview's network process, which keeps its IndexedDB | ${mib(m(native, (r) => r.networkPeakKiB))} (from ${mib(m(native, (r) => r.networkBeforeKiB))}) |`,
    `| native: the host process | ${mib(m(native, (r) => r.hostPeakKiB))} (from ${mib(m(native, (r) => r.hostBeforeKiB))}) |`,
    `| reference script: its whole peak | ${mib(m([...nodeRefs, ...nativeRefs], (r) => r.maxRssKiB))} |`,
    '',
  ].join('\n');
}

it('opens 10,000 records with 500 images', async () => {
  const root = mkdtempSync(join(tmpdir(), 'morvenna-bench-folder-'));
  try {
    writeGenerated(root, generateFolder());
    const nodeScript = await buildNodeOpen(root);
    const node: OpenMeasure[] = [];
    const nodeRefs: Reference[] = [];
    for (let run = 0; run < RUNS; run += 1) {
      nodeRefs.push(reference(root));
      node.push(measureNodeOpenApart(nodeScript, root, `bench-${run}`));
    }
    const nativeRefs: Reference[] = [];
    const native = await measureNative(root, RUNS, () => nativeRefs.push(reference(root)));
    for (const run of [...node, ...native]) {
      expect(run.records).toBe(RECORDS);
      expect(run.images).toBe(IMAGES);
    }
    for (const run of node) expect(run.convergeWrites).toBe(0);
    const text = section(node, native, nodeRefs, nativeRefs, loadavg());
    writeNotesSection(HEADING, text);
    console.log(text);
  } finally {
    for (const made of [root, `${root}.node-script`]) rmSync(made, { recursive: true, force: true });
  }
});
