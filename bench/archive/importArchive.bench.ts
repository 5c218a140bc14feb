// The full backup's archive imported in Chromium: the records of the
// storage-folder benchmark (10,000 records with 500 images) exported, then
// imported into an emptied database beside a plain script that unzips the
// same file with fflate's unzipSync in the same page; and a case of 1 GiB of
// recordings imported while the memory of every Chromium process is sampled.
// Writes its results to docs/development-notes.md. The machine must be quiet
// (a 1-minute load average under 8), or the figures mean little.
//   npx vitest run --config bench/archive/vitest.config.mjs bench/archive/importArchive.bench.ts   (RUNS=3 by default)
import { cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { expect, it } from 'vitest';
import { CHROMIUM_ARGS, CHROMIUM_PATH, launchChromium } from '../../e2e/support/chromium.mjs';
import { startHarness } from '../../e2e/support/harness.mjs';
import { writeNotesSection } from '../developmentNotes';
import { IMAGE_BYTES, IMAGES, RECORDS } from '../folder/generateFolder';
import { loads, median, mibText, PHOTO_MIB, PHOTOS, RECORDINGS_MIB, runInPage, seconds, treeRssKiB, type Timed } from './benchPage';

const RUNS = Number(process.env.RUNS ?? 3);
const HEADING = '## Archive import: the full backup in Chromium';
const here = resolve(new URL('.', import.meta.url).pathname);

/** The full backup imported in an off-the-record context, whose IndexedDB is in memory: the page's own work, not the disk of a shared machine. */
async function measureFullBackup(url: string, imports: Timed[], plain: Timed[]): Promise<void> {
  const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector('body[data-ready="yes"]', { state: 'attached' });
    expect(await runInPage<number>(page, 'seedFolder')).toBe(RECORDS);
    await runInPage<number>(page, 'keepArchive');
    for (let run = 0; run < RUNS; run += 1) {
      plain.push({ ...(await runInPage<{ ms: number; size: number }>(page, 'unzipKept')), load: loadavg()[0] });
      imports.push({ ...(await runInPage<{ ms: number; size: number }>(page, 'importKept')), load: loadavg()[0] });
    }
  } finally {
    await browser.close();
  }
}

it('measures the import of the full backup beside a plain unzip, and the memory of a large import', async () => {
  const harness = await startHarness(join(here, 'pageHarness.ts'), 'morvenna-archive-import-bench-');
  const imports: Timed[] = [];
  const plain: Timed[] = [];
  let browser: Awaited<ReturnType<typeof launchChromium>> | null = null;
  try {
    await measureFullBackup(harness.url, imports, plain);

    // The recordings with a profile on disk, as a user's browser has: an
    // off-the-record context keeps every Blob in memory under a fixed cap, which
    // 1 GiB of recordings in IndexedDB and as much again in their archive passes,
    // and then reading a Blob fails with NotReadableError.
    browser = await launchChromium();
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await page.goto(harness.url);
    await page.waitForSelector('body[data-ready="yes"]', { state: 'attached' });

    // Chromium runs as a child of this worker: its processes are the worker's descendants.
    const root = process.pid;
    await runInPage<number>(page, 'seedLarge', RECORDINGS_MIB, PHOTOS, PHOTO_MIB);
    const recordings = `${RECORDINGS_MIB.length} recordings of ${RECORDINGS_MIB.join(', ')} MiB and ${PHOTOS} photos of ${PHOTO_MIB} MiB`;
    let memory: string;
    try {
      const size = await runInPage<number>(page, 'keepArchive');
      const before = treeRssKiB(root);
      let peak = before;
      const sampler = setInterval(() => {
        peak = Math.max(peak, treeRssKiB(root));
      }, 50);
      let large: { ms: number; failed: number } | null = null;
      let failure = '';
      try {
        large = await runInPage<{ ms: number; failed: number }>(page, 'importKept');
      } catch (error) {
        failure = String((error as Error).message).split('\n')[0];
      }
      clearInterval(sampler);
      peak = Math.max(peak, treeRssKiB(root));
      const growth = (peak - before) * 1024;
      const goal = (PHOTOS * PHOTO_MIB + 256) * 1048576;
      memory = [
        large === null
          ? `An archive of ${mibText(size)} with ${recordings}: the import failed with "${failure}", load ${loadavg()[0].toFixed(1)}.`
          : `An archive of ${mibText(size)} with ${recordings}, imported in ${seconds(large.ms)} (${large.failed} recordings not stored), load ${loadavg()[0].toFixed(1)}.`,
        `Resident memory of all Chromium processes with the benchmark's Node worker (sampled every 50 ms from /proc): ${mibText(before * 1024)} before, ${mibText(peak * 1024)} at the peak: growth ${mibText(growth)}, goal under ${mibText(goal)} (the images' total plus 256 MiB)${large === null ? '' : `: ${growth < goal ? 'met' : 'not met'}`}.`,
      ].join('\n');
    } catch (error) {
      memory = `The archive of ${recordings} could not be made by the export: "${String((error as Error).message).split('\n')[0]}", so its import was not measured.`;
    }

    const ratio = median(imports.map((run) => run.ms)) / median(plain.map((run) => run.ms));
    writeNotesSection(
      HEADING,
      [
        HEADING,
        '',
        `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/archive/vitest.config.mjs bench/archive/importArchive.bench.ts\` (headless Debian Chromium, production build of the page; medians of ${RUNS} runs; ${cpus().length} cores). Beside each figure the machine's 1-minute load average at the end of the runs behind it. The native host was not measured.`,
        `The full backup of the records of \`bench/folder/generateFolder.ts\` (${RECORDS.toLocaleString('en')} records, ${IMAGES} images of ${IMAGE_BYTES / 1024} KiB on photo cards) made by \`exportCasesArchive("all")\`, then \`importArchive\` of it into an emptied database, beside a plain script in the same page that reads the same file and unzips it with fflate's \`unzipSync\`, run alternately, in an off-the-record context (IndexedDB in memory). The recordings' archive is made and imported with a profile on disk, as a user's browser has, where Chromium may keep large Blobs on disk.`,
        '',
        '| run | time | archive |',
        '|---|---|---|',
        `| plain unzipSync of the same file | ${seconds(median(plain.map((run) => run.ms)))}, ${loads(plain)} | ${mibText(plain[0].size)} |`,
        `| import into an empty database | ${seconds(median(imports.map((run) => run.ms)))} (${ratio.toFixed(2)}×), ${loads(imports)} | ${mibText(imports[0].size)} |`,
        '',
        `Goal: within 2× of the plain script: ${ratio <= 2 ? 'met' : 'not met'}.`,
        '',
        memory,
        '',
      ].join('\n'),
    );
  } finally {
    await browser?.close();
    await harness.close();
  }
});
