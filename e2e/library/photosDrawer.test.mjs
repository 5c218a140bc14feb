// The photos drawer in Chromium with 300 stored photos: a photo reaches the
// database only once its entry comes within one screen of the visible list,
// and then shows a small copy (260 × 195 for a 640 × 480 photo) instead of
// the full picture; photos scrolled past at once are never read; a photo
// whose bytes are no picture keeps its placeholder. Screenshots of both
// themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('photos-drawer');
const COUNT = 300;
const BROKEN = 1;

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'photosHarness/harness.tsx'), {
    prefix: 'morvenna-photos-drawer-',
    ready: 'body[data-ready="yes"]',
  });
});

after(async () => {
  await app?.close();
});

/** Runs in the page: the photo's small copy, once its picture is loaded. */
function loadedThumb(id) {
  const entry = document.querySelector(`[data-photo="${id}"]`);
  const img = entry?.querySelector('img');
  return img instanceof HTMLImageElement && img.complete && img.naturalWidth > 0
    ? { width: img.naturalWidth, height: img.naturalHeight, isBlob: img.src.startsWith('blob:') }
    : null;
}

/** Runs in the page: where each entry starts, in screens of the list below the list's visible top. */
function entryScreens() {
  const scroller = document.querySelector('.lib-scroll');
  const top = scroller.getBoundingClientRect().top;
  const screens = {};
  for (const entry of document.querySelectorAll('.lib-thumb')) {
    screens[entry.dataset.photo] = (entry.getBoundingClientRect().top - top) / scroller.clientHeight;
  }
  return screens;
}

describe('photos drawer in Chromium', () => {
  for (const theme of ['pd', 'crime']) {
    it(`reads a photo only when its entry comes near, and shows its small copy (${theme})`, async () => {
      const { page, context, errors } = await app.open({ theme, viewport: { width: 1280, height: 800 } });
      try {
        const ids = await page.evaluate(
          ({ count, broken }) => window.__photosHarness.seed({ count, width: 640, height: 480, broken: [broken] }),
          { count: COUNT, broken: BROKEN },
        );
        await page.evaluate(() => window.__photosHarness.show());
        await page.waitForFunction((count) => document.querySelectorAll('.lib-thumb').length === count, COUNT);
        // The entries are told apart by their insert buttons; the test marks them with their ids.
        await page.evaluate((order) => {
          document.querySelectorAll('.lib-thumb').forEach((entry, index) => {
            entry.dataset.photo = order[index];
          });
        }, ids);
        const names = await page.locator('.lib-thumb .lib-name').evaluateAll((spans) => spans.slice(0, 3).map((span) => span.textContent));
        assert.deepEqual(names, ['zdjecie-0.jpg', 'zdjecie-1.jpg', 'zdjecie-2.jpg']);

        // Every photo within a screen below the visible list gets its copy.
        const screens = await page.evaluate(entryScreens);
        const near = ids.filter((id) => screens[id] < 1.9 && id !== ids[BROKEN]);
        assert.ok(near.length >= 4 && near.length < COUNT / 4, `${near.length} photos near the top`);
        for (const id of near) {
          const thumb = await (await page.waitForFunction(loadedThumb, id)).jsonValue();
          assert.deepEqual(thumb, { width: 260, height: 195, isBlob: true });
        }
        const readsAtTop = await page.evaluate(() => [...window.__photosHarness.reads]);
        const far = readsAtTop.filter((id) => !(screens[id] < 2.1));
        assert.deepEqual(far, [], 'photos more than a screen below the list were read');
        assert.equal(new Set(readsAtTop).size, readsAtTop.length, 'a photo was read twice');
        assert.ok(readsAtTop.includes(ids[BROKEN]));
        assert.equal(await page.locator(`[data-photo="${ids[BROKEN]}"] .lib-ph`).count(), 1);
        await page.screenshot({ path: join(screenDir, `photos-drawer-${theme}.png`) });

        // Straight to the end: the photos passed over are never read.
        await page.evaluate(() => {
          const scroller = document.querySelector('.lib-scroll');
          scroller.scrollTop = scroller.scrollHeight;
        });
        const last = ids[COUNT - 1];
        assert.deepEqual(await (await page.waitForFunction(loadedThumb, last)).jsonValue(), { width: 260, height: 195, isBlob: true });
        // Every photo read but the broken one ends up shown.
        await page.waitForFunction(
          () => document.querySelectorAll('.lib-thumb img').length === new Set(window.__photosHarness.reads).size - 1,
        );
        const reads = await page.evaluate(() => [...window.__photosHarness.reads]);
        const middle = ids.slice(COUNT / 3, (COUNT * 2) / 3);
        assert.deepEqual(reads.filter((id) => middle.includes(id)), []);
        assert.ok(reads.length < COUNT / 2, `${reads.length} photos read`);
        assert.deepEqual(errors.map(String), []);
      } finally {
        await context.close();
      }
    });
  }
});
