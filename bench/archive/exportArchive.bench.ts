// The full backup's archive in Chromium: the records of the storage-folder
// benchmark (10,000 records with 500 images) exported beside a plain script
// that zips the same files with fflate's zipSync in the same page, and a case
// of 1 GiB of recordings and 200 MiB of photos exported while the memory of
// every Chromium process is sampled. Writes its results to docs/development-notes.md.
//   npx vitest run --config bench/archive/vitest.config.mjs   (RUNS=3 by default)
import { cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { expect, it } from 'vitest';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../e2e/support/chromium.mjs';
import { startHarness } from '../../e2e/support/harness.mjs';
import { writeNotesSection } from '../developmentNotes';
import { loads, median, mibText, PHOTO_MIB, PHOTOS, RECORDINGS_MIB, runInPage, seconds, treeRssKiB, type Timed } from './benchPage';
import { IMAGE_BYTES, IMAGES, RECORDS } from '../folder/generateFolder';

const RUNS = Number(process.env.RUNS ?? 3);
const HEADING = '## Archive export: the full backup in Chromium';
const here = resolve(new URL('.', import.meta.url).pathname);

it('measures the full backup beside a plain zip, and the memory of a large export', async () => {
  const harness = await startHarness(join(here, 'pageHarness.ts'), 'morvenna-archive-bench-');
  const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
  try {
    // Chromium runs as a child of this worker: its processes are the worker's descendants.
    const browserPid: number | undefined = process.pid;
    const page = await browser.newPage();
    await page.goto(harness.url);
    await page.waitForSelector('body[data-ready="yes"]', { state: 'attached' });

    const records = await runInPage<number>(page, 'seedFolder');
    expect(records).toBe(RECORDS);
    const exports: Timed[] = [];
    const plain: Timed[] = [];
    for (let run = 0; run < RUNS && process.env.ONLY_LARGE === undefined; run += 1) {
      plain.push({ ...(await runInPage<{ ms: number; size: number }>(page, 'reference')), load: loadavg()[0] });
      exports.push({ ...(await runInPage<{ ms: number; size: number }>(page, 'exportAll')), load: loadavg()[0] });
    }

    await runInPage<number>(page, 'seedLarge', RECORDINGS_MIB, PHOTOS, PHOTO_MIB);
    let memory = '';
    if (browserPid !== undefined) {
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
      const before = treeRssKiB(browserPid);
      let peak = before;
      const sampler = setInterval(() => {
        peak = Math.max(peak, treeRssKiB(browserPid));
      }, 50);
      let large: { ms: number; size: number; skipped: number } | null = null;
      let failure = '';
      try {
        large = await runInPage<{ ms: number; size: number; skipped: number }>(page, 'exportAll');
      } catch (error) {
        failure = String((error as Error).message).split('\n')[0];
      }
      clearInterval(sampler);
      peak = Math.max(peak, treeRssKiB(browserPid));
      const growth = (peak - before) * 1024;
      const goal = (Math.max(...RECORDINGS_MIB) + 256) * 1048576;
      const recordings = `${RECORDINGS_MIB.length} recordings of ${RECORDINGS_MIB.join(', ')} MiB and ${PHOTOS} photos of ${PHOTO_MIB} MiB, held by the page's IndexedDB`;
      memory = [
        '',
        large === null
          ? `A case of ${recordings}: the export failed with "${failure}" (\`exportCasesArchive\` rejected, which \`runExport\` turns into the error toast with no file saved), load ${loadavg()[0].toFixed(1)}.`
          : `A case of ${recordings}, exported in ${seconds(large.ms)} into an archive of ${mibText(large.size)} (${large.skipped} recordings left out), load ${loadavg()[0].toFixed(1)}.`,
        `Resident memory of all Chromium processes together with the benchmark's own Node worker that started them (sampled every 50 ms from /proc): ${mibText(before * 1024)} before, ${mibText(peak * 1024)} at the peak while the archive was built (the file not yet saved): growth ${mibText(growth)}, goal under ${mibText(goal)} (the largest recording plus 256 MiB)${large === null ? '' : `: ${growth < goal ? 'met' : 'not met'}`}.`,
      ].join('\n');
    }

    if (process.env.ONLY_LARGE !== undefined) {
      console.log(memory);
      return;
    }
    const ratio = median(exports.map((run) => run.ms)) / median(plain.map((run) => run.ms));
    writeNotesSection(
      HEADING,
      [
        HEADING,
        '',
        `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/archive/vitest.config.mjs\` (headless Debian Chromium, production build of the page; medians of ${RUNS} runs; ${cpus().length} cores shared with other developers' runs). Beside each figure the machine's 1-minute load average at the end of the runs behind it. The native host was not measured.`,
        `The records of \`bench/folder/generateFolder.ts\` (${RECORDS.toLocaleString('en')} records, ${IMAGES} images of ${IMAGE_BYTES / 1024} KiB, each put on its case's first board as a photo card so that the archive takes it) in the page's IndexedDB; \`exportCasesArchive("all")\` (the full backup without the save step) beside a plain script in the same page that reads the same images and tables and zips them in one piece with fflate's \`zipSync\` (images stored, the tables deflated at level 6), run alternately.`,
        '',
        '| run | time | archive |',
        '|---|---|---|',
        `| plain zipSync of the same files | ${seconds(median(plain.map((run) => run.ms)))}, ${loads(plain)} | ${mibText(plain[0].size)} |`,
        `| full backup (streamed writer) | ${seconds(median(exports.map((run) => run.ms)))} (${ratio.toFixed(2)}×), ${loads(exports)} | ${mibText(exports[0].size)} |`,
        '',
        `Goal: within 2× of the plain script: ${ratio <= 2 ? 'met' : 'not met'}.${memory}`,
        '',
      ].join('\n'),
    );
  } finally {
    await browser.close();
    await harness.close();
  }
});
