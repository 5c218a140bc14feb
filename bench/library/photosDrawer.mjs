// Benchmark of the photos drawer in Chromium (software rendering) at
// 1280 × 800; not part of `make test`.
//   node bench/library/photosDrawer.mjs [photos]
// 1,000 JPEG photos of 4000 × 3000 made by ImageMagick (bench/library/
// photoFiles.mjs, kept under .cache/) are stored in the page's database;
// then the drawer opens and its list is scrolled to the end, one screen every
// 200 ms. Measured: the time from opening to the listed entries (the
// records read), to the first shown thumbnail and to a full first screen; the time from the start of the scroll to a full last
// screen; how many photos were read from the database; and the peak growth of
// the proportional memory (PSS) of all the browser's processes over the level
// just before the opening, sampled every 50 ms; and, after the scroll, the
// time of reading every image record once more as the list does. The reference is the same
// list showing each photo's full picture by its object address (the drawer
// as it was), in a fresh context of the same browser; it is stopped once its
// growth passes 6 GiB. The load average is printed beside each figure; the
// first screen of each run is kept as a screenshot (test-results/).
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../../e2e/support/harness.mjs';
import { screenshotDir } from '../../e2e/support/screenshots.mjs';
import { descendantsPss, samplePeak } from '../processMemory.mjs';
import { PHOTO_SIZE, photoFiles } from './photoFiles.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const count = Number(process.argv[2] ?? 1000);
const MiB = 1024 * 1024;
const GROWTH_LIMIT = 6 * 1024 * MiB;
const SCROLL_STEP_MS = 200;
const load = () => loadavg()[0].toFixed(1);
const screenDir = screenshotDir('photos-drawer-bench');

/** Runs in the page: whether every entry visible in the list shows its loaded picture; false while the list is empty. */
function visibleShown() {
  const scroller = document.querySelector('.lib-scroll');
  if (!scroller) return false;
  const box = scroller.getBoundingClientRect();
  const visible = [...document.querySelectorAll('.lib-thumb')].filter((entry) => {
    const rect = entry.getBoundingClientRect();
    return rect.bottom > box.top && rect.top < box.bottom;
  });
  return (
    visible.length > 0 &&
    visible.every((entry) => {
      const img = entry.querySelector('img');
      return img instanceof HTMLImageElement && img.complete && img.naturalWidth > 0;
    })
  );
}

/** Runs in the page: opens the drawer; the times to the listed entries, to the first shown picture and to a full first screen, ms. */
async function openDrawer({ kind, deadline, visibleShownSource }) {
  const isVisibleShown = new Function(`return (${visibleShownSource})();`);
  const start = performance.now();
  window.__photosBench.show(kind);
  let listed = null;
  let first = null;
  for (;;) {
    if (listed === null && document.querySelector('.lib-thumb')) listed = performance.now() - start;
    if (first === null && [...document.querySelectorAll('.lib-thumb img')].some((img) => img.complete && img.naturalWidth > 0)) {
      first = performance.now() - start;
    }
    if (first !== null && isVisibleShown()) return { listed, first, screen: performance.now() - start };
    if (performance.now() - start > deadline) throw new Error('the first screen did not fill in time');
    await new Promise((done) => requestAnimationFrame(done));
  }
}

/** Runs in the page: scrolls to the end a screen at a time; the time to a full last screen, ms. */
async function scrollToEnd({ stepMs, deadline, visibleShownSource }) {
  const isVisibleShown = new Function(`return (${visibleShownSource})();`);
  const scroller = document.querySelector('.lib-scroll');
  const start = performance.now();
  while (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
    scroller.scrollTop += scroller.clientHeight;
    await new Promise((done) => setTimeout(done, stepMs));
  }
  const atEnd = performance.now() - start;
  while (!isVisibleShown()) {
    if (performance.now() - start > deadline) throw new Error('the last screen did not fill in time');
    await new Promise((done) => requestAnimationFrame(done));
  }
  return { atEnd, shown: performance.now() - start };
}

async function run(app, files, kind, name) {
  const { page, context } = await app.open({ viewport: { width: 1280, height: 800 } });
  try {
    await page.route('**/photos/*', (route) => {
      const index = Number(new URL(route.request().url()).pathname.split('/').pop());
      return route.fulfill({ status: 200, contentType: 'image/jpeg', path: files[index] });
    });
    const seedStart = Date.now();
    await page.evaluate(
      (photos) => window.__photosBench.seed(photos),
      { urls: files.map((_, index) => `/photos/${index}`), ...PHOTO_SIZE },
    );
    const seeded = Date.now() - seedStart;
    // What the seeding left behind settles before the level is taken.
    await page.waitForTimeout(3000);
    const base = descendantsPss();
    let isOver = false;
    const sampler = samplePeak(() => {
      const now = descendantsPss();
      if (now - base > GROWTH_LIMIT && !isOver) {
        isOver = true;
        void context.close();
      }
      return now;
    });
    const loadBefore = load();
    const visibleShownSource = visibleShown.toString();
    try {
      const opened = await page.evaluate(openDrawer, { kind, deadline: 600_000, visibleShownSource });
      await page.screenshot({ path: join(screenDir, `${kind}-first-screen.png`) });
      const scrolled = await page.evaluate(scrollToEnd, { stepMs: SCROLL_STEP_MS, deadline: 1_200_000, visibleShownSource });
      const reads = await page.evaluate(() => window.__photosBench.reads.length);
      const shown = await page.locator('.lib-thumb img').count();
      const peak = sampler.stop();
      const listRead = await page.evaluate(() => window.__photosBench.timeListRead());
      return { name, seeded, ...opened, scrolled, reads, shown, listRead, growth: peak - base, load: [loadBefore, load()] };
    } catch (error) {
      const peak = sampler.stop();
      if (!isOver) throw error;
      return { name, seeded, over: true, growth: peak - base, load: [loadBefore, load()] };
    }
  } finally {
    await context.close().catch(() => undefined);
  }
}

const files = await photoFiles(count);
const app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
  prefix: 'morvenna-photos-bench-',
  ready: 'body[data-ready="yes"]',
});
const rows = [];
try {
  rows.push(await run(app, files, 'thumbs', 'photos drawer: small copies near the visible list'));
  rows.push(await run(app, files, 'full', 'reference: every photo by the object address of its full picture'));
} finally {
  await app.close();
}

const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const mib = (bytes) => `${(bytes / MiB).toFixed(0)} MiB`;
console.log(`${count} photos of ${PHOTO_SIZE.width} × ${PHOTO_SIZE.height}, list scrolled one screen every ${SCROLL_STEP_MS} ms.`);
console.log('| run | list shown | first picture | first screen full | scroll to the end: at the end / last screen full | photos read | pictures shown at the end | peak memory growth (PSS) | load average (before / after) |');
console.log('|---|---|---|---|---|---|---|---|---|');
for (const row of rows) {
  if (row.over) {
    console.log(`| ${row.name} | stopped: memory grew past ${mib(GROWTH_LIMIT)} | | | | | | > ${mib(row.growth)} | ${row.load.join(' / ')} |`);
    continue;
  }
  console.log(
    `| ${row.name} | ${seconds(row.listed)} | ${seconds(row.first)} | ${seconds(row.screen)} | ${seconds(row.scrolled.atEnd)} / ${seconds(row.scrolled.shown)} | ` +
      `${row.reads} | ${row.shown} | ${mib(row.growth)} | ${row.load.join(' / ')} |`,
  );
}
console.log(`Seeding the database took ${rows.map((row) => seconds(row.seeded)).join(' and ')}.`);
const listReads = rows.filter((row) => row.listRead !== undefined).map((row) => seconds(row.listRead));
console.log(`Reading every image record again after the scroll (\`dbLoadImages\`): ${listReads.join(' and ')}.`);
