// The PNG export's pieces in Chromium: the tiled renderer gives the very
// pixels of one capture of the same area (no seam where tiles or bands meet);
// the wait for the scene makes another pass while redraws start picture loads
// and gives up after 10; the resolution picker in both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('exchange');

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'harness/harness.tsx'), {
    prefix: 'morvenna-export-harness-',
    ready: 'body[data-ready="true"]',
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

describe('renderPng in Chromium', () => {
  for (const ratio of [1, 2]) {
    it(`renders 4100 × 1030 pixels at ratio ${ratio} exactly as one capture of the same area`, async () => {
      await app.withPage({}, async (page) => {
        const result = await page.evaluate((r) => window.__exportHarness.compareCheckerboard(r), ratio);
        assert.deepEqual(result.size, [4100, 1030]);
        assert.equal(result.pngType, 'image/png');
        // Two bands of 1024 and 6 rows.
        assert.deepEqual(result.bands, [1, 2, 2, 2]);
        // The squares alternate every `ratio` output pixels on both sides of the seams.
        assert.deepEqual(result.squares, [255, 0, 255, 0]);
        assert.deepEqual(result.greens, [0, (4099 / ratio) & 0xff]);
        assert.equal(result.mismatches, 0, `first different pixel at ${result.first}`);
      });
    });
  }
});

describe('waitForRender in Chromium', () => {
  it('makes another pass while a redraw starts new picture loads, and returns once they are in', async () => {
    await app.withPage({}, async (page) => {
      const result = await page.evaluate(() => window.__exportHarness.settleChain(4));
      assert.deepEqual(result, { started: 4, idle: true });
    });
  });

  it('stops after 10 passes when every redraw starts another load', async () => {
    await app.withPage({}, async (page) => {
      const result = await page.evaluate(() => window.__exportHarness.settleChain(1000));
      // One picture asked for in each of the 10 passes, the last still loading.
      assert.deepEqual(result, { started: 10, idle: false });
    });
  });

  it('returns when aborted while a picture never arrives', async () => {
    await app.withPage({}, async (page) => {
      const result = await page.evaluate(() => window.__exportHarness.abortWhileLoading(50));
      assert.deepEqual(result, { aborted: true, idle: false });
    });
  });
});

describe('ResolutionPicker in Chromium', () => {
  for (const theme of ['pd', 'crime']) {
    it(`shows the choices with their sizes in the ${theme} theme, and "Więcej opcji" opens the widths`, async () => {
      await app.withPage({ theme }, async (page) => {
        await page.evaluate(() =>
          window.__exportHarness.showPicker({ kind: 'quality', q: 'max' }, [
            { x: 0, y: 0, width: 1000, height: 600 },
            { x: 0, y: 0, width: 2048, height: 1200 },
          ]),
        );
        const group = page.getByRole('radiogroup', { name: 'Jakość' });
        assert.equal(await group.getByRole('radio', { name: /^Najwyższa/ }).isChecked(), true);
        assert.equal(await group.getByRole('radio', { name: /^Szerokość 3840 px/ }).isVisible(), false);
        await page.locator('.harness-panel').screenshot({ path: join(screenDir, `resolution-picker-${theme}.png`) });

        await group.getByText('Więcej opcji').click();
        await group.getByText('Szerokość 7680 px').click();
        assert.equal(await group.getByRole('radio', { name: /^Szerokość 7680 px/ }).isChecked(), true);
        assert.equal(await group.getByRole('radio', { name: /^Najwyższa/ }).isChecked(), false);
        await page.locator('.harness-panel').screenshot({ path: join(screenDir, `resolution-picker-widths-${theme}.png`) });
      });
    });
  }
});
