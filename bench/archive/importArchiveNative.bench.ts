// The full backup's archive imported in the program itself under Xvfb: the
// records of the storage-folder benchmark (10,000 records with 500 images)
// exported by the program's page, then imported from a file chooser into the
// empty database of a fresh profile, beside a plain script that unzips the
// same File with fflate's unzipSync in the same page just before; and a case
// of 1 GiB of recordings imported likewise, with the peak memory of the host,
// its web process and its network process. Writes its results to
// docs/development-notes.md, each case under a subheading of its own, so that a
// run of one case leaves the other's figures as they were. The machine must be
// quiet, or the speed figures mean little (the memory ones depend less on it).
//   npx vitest run --config bench/archive/vitest.config.mjs bench/archive/importArchiveNative.bench.ts
//   (RUNS=3 by default; LARGE=0 leaves out the recordings, FULL=0 the full backup)
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, it } from 'vitest';
// @ts-expect-error: a plain module of the end-to-end tests
import { program, startDisplay } from '../../e2e/channel/hostSession.mjs';
import { writeNotesPart } from '../developmentNotes';
import { IMAGE_BYTES, IMAGES, RECORDS } from '../folder/generateFolder';
import { loads, median, mibText, PHOTO_MIB, PHOTOS, RECORDINGS_MIB, seconds, type Timed } from './benchPage';
import { buildNativePage, importInFreshProfile, importStepsInFreshProfile, makeArchive, type ImportSteps, type NativeImport } from './nativeImport';

const RUNS = Number(process.env.RUNS ?? 3);
const LARGE = process.env.LARGE !== '0';
const FULL = process.env.FULL !== '0';
const HEADING = '## Archive import: the full backup in the native program';
const FULL_HEADING = '### The full backup';
const LARGE_HEADING = '### 1 GiB of recordings';
const CASES = 20;

const firstLine = (error: unknown) => String((error as Error).message).split('\n')[0];
const kib = (value: number) => mibText(Math.max(0, value) * 1024);

/** The peaks of the three processes above their memory before the import. */
function memoryTable(run: NativeImport): string[] {
  return [
    '| process | before the import | growth at the peak |',
    '|---|---|---|',
    `| the page's web process | ${kib(run.webBeforeKiB)} | ${kib(run.webPeakKiB)} |`,
    `| the webview's network process, which keeps its IndexedDB | ${kib(run.networkBeforeKiB)} | ${kib(run.networkPeakKiB)} |`,
    `| the host process | ${kib(run.hostBeforeKiB)} | ${kib(run.hostPeakKiB)} |`,
    `| the host with all its processes, summed | ${kib(run.treeBeforeKiB)} | ${kib(run.treePeakKiB)} |`,
    '',
    'The growth of each process is its own high-water mark in the kernel, reset just before the import; the sum is sampled every 50 ms from /proc, as in Chromium.',
  ];
}

async function measureLarge(display: string, script: string, folder: string): Promise<string> {
  const recordings = `${RECORDINGS_MIB.length} recordings of ${RECORDINGS_MIB.join(', ')} MiB and ${PHOTOS} photos of ${PHOTO_MIB} MiB`;
  let archive: Awaited<ReturnType<typeof makeArchive>>;
  try {
    archive = await makeArchive(display, script, ['seedLarge', RECORDINGS_MIB, PHOTOS, PHOTO_MIB], folder, 'nagrania.zip');
  } catch (error) {
    return `The archive of ${recordings} could not be made by the export in the program: "${firstLine(error)}", so its import was not measured.`;
  }
  let run: NativeImport;
  try {
    ({ imported: run } = await importInFreshProfile(display, script, archive.path, false));
  } catch (error) {
    return `An archive of ${mibText(archive.size)} with ${recordings}: the import failed with "${firstLine(error)}", load ${loadavg()[0].toFixed(1)}.`;
  } finally {
    rmSync(archive.path, { force: true });
  }
  const growth = run.treePeakKiB * 1024;
  const goal = (PHOTOS * PHOTO_MIB + 256) * 1048576;
  return [
    `An archive of ${mibText(archive.size)} with ${recordings} (${archive.skipped} recordings left out by the export), made by the export in the program's page and imported from a file chooser like the full backup, each in a fresh profile; imported in ${seconds(run.ms)} (${run.failed} recordings not stored), load ${run.load.toFixed(1)}. With no storage folder open the recordings are stored in the webview's IndexedDB, as in a browser; with a folder open the program writes them into the case folder through the host instead, which this run does not measure.`,
    '',
    ...memoryTable(run),
    '',
    `Growth of the three together at their peak: ${mibText(growth)}, goal under ${mibText(goal)} (the images' total plus 256 MiB): ${growth < goal ? 'met' : 'not met'}.`,
  ].join('\n');
}

function stepRows(steps: ImportSteps[], plainMs: number): string[] {
  const row = (name: string, pick: (run: ImportSteps) => number) => {
    const ms = median(steps.map(pick));
    return `| ${name} | ${seconds(ms)} (${(ms / plainMs).toFixed(2)}×), ${loads(steps)} |`;
  };
  return [
    row('reading the archive (entries checked, the manifest parsed and its records checked)', (run) => run.read),
    row('preparing the records (new ids, the images as Blobs)', (run) => run.prepare),
    row('the one transaction writing every record and image into the empty database', (run) => run.transaction),
  ];
}

const measuredWith = (what: string) =>
  `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/archive/vitest.config.mjs bench/archive/importArchiveNative.bench.ts\` (the built program under Xvfb, production build of the page half; ${what}; ${cpus().length} cores).`;

async function measureFull(display: string, script: string, folder: string): Promise<string> {
  const full = await makeArchive(display, script, ['seedFolder'], folder, 'kopia.zip');
  const plain: Timed[] = [];
  const imports: NativeImport[] = [];
  const steps: ImportSteps[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    const measured = await importInFreshProfile(display, script, full.path, true);
    expect(measured.imported.failed).toBe(0);
    expect(measured.imported.cases).toBe(CASES);
    plain.push(measured.plain!);
    imports.push(measured.imported);
    const stepped = await importStepsInFreshProfile(display, script, full.path);
    expect(stepped.cases).toBe(CASES);
    steps.push(stepped);
  }
  rmSync(full.path, { force: true });
  const ratio = median(imports.map((run) => run.ms)) / median(plain.map((run) => run.ms));
  const middle = imports.find((run) => run.ms === median(imports.map((one) => one.ms)))!;
  return [
    `${measuredWith(`medians of ${RUNS} runs`)} Beside each figure the machine's 1-minute load average at the end of the runs behind it.`,
    `The full backup of the records of \`bench/folder/generateFolder.ts\` (${RECORDS.toLocaleString('en')} records, ${IMAGES} images of ${IMAGE_BYTES / 1024} KiB on photo cards) made by \`exportCasesArchive("all")\` in the program's page and written to a file through the host. Each run starts the program with a fresh profile, so the webview's IndexedDB (on disk) starts empty; the file is handed to a file chooser of the page as the user picks it, and the page first reads that File and unzips it with fflate's \`unzipSync\` (the plain script), then runs \`importArchive\` of the same File into the empty database. Both start from the same File and both read it from the disk. The page half runs beside the program's own start screen, with no storage folder open: the folder mirror, which writes the imported records into the storage folder afterwards, is not part of the figure.`,
    '',
    '| run | time | archive |',
    '|---|---|---|',
    `| plain unzipSync of the same file | ${seconds(median(plain.map((run) => run.ms)))}, ${loads(plain)} | ${mibText(full.size)} |`,
    `| import into an empty database | ${seconds(median(imports.map((run) => run.ms)))} (${ratio.toFixed(2)}×), ${loads(imports)} | ${mibText(full.size)} |`,
    '',
    `Goal: within 2× of the plain script: ${ratio <= 2 ? 'met' : 'not met'}.`,
    '',
    `The import's steps, each timed alone in a fresh profile of its own after each run above (the recordings stored after the transaction and the stores' update left out), against the plain unzip:`,
    '',
    '| step | time (× plain unzip) |',
    '|---|---|',
    ...stepRows(steps, median(plain.map((run) => run.ms))),
    '',
    `Memory during the median import of the full backup, load ${middle.load.toFixed(1)}:`,
    '',
    ...memoryTable(middle),
  ].join('\n');
}

it('measures the import of the full backup in the program beside a plain unzip, and the memory of a large import', async () => {
  if (!existsSync(program)) throw new Error(`${program} is missing: build the program first`);
  const script = await buildNativePage();
  const display = await startDisplay();
  const folder = mkdtempSync(join(tmpdir(), 'morvenna-archive-native-'));
  try {
    if (FULL) {
      const text = `${FULL_HEADING}\n\n${await measureFull(display.display, script, folder)}\n\n`;
      writeNotesPart(HEADING, FULL_HEADING, text);
      console.log(text);
    }
    if (LARGE) {
      const text = `${LARGE_HEADING}\n\n${measuredWith('one run')}\n\n${await measureLarge(display.display, script, folder)}\n\n`;
      writeNotesPart(HEADING, LARGE_HEADING, text);
      console.log(text);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
    await display.stop();
  }
});
