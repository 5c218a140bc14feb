// The photo field in Chromium, in a properties panel beside a note's note and
// relations: a photo file chosen from disk is stored and shown in the preview
// and in the library grid; a clipboard picture of a type the library does not
// keep (a BMP) is redrawn as a PNG of the same size and colours. Screenshots
// of both themes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { REPO } from '../support/chromium.mjs';
import { startHarnessBrowser } from '../support/harness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('photo-field');
const PHOTO = readFileSync(join(REPO, 'icons', '128x128@2x.png'));

let app;

before(async () => {
  app = await startHarnessBrowser(join(here, 'photoFieldHarness/harness.tsx'), {
    prefix: 'morvenna-photo-field-',
    ready: (page) => page.getByRole('region', { name: 'Zdjęcie' }).waitFor(),
    reuse: true,
  });
});

after(async () => {
  await app?.close();
});

/** Runs `run`(page) on the harness in the theme. */
function withTheme(theme, run) {
  return app.withPage({ theme, viewport: { width: 360, height: 900 } }, run);
}

/** A 2 × 2 picture as a 24-bit bottom-up BMP: red, green on top, blue, white below. */
function bmp2x2() {
  const rowSize = 8;
  const bytes = Buffer.alloc(54 + rowSize * 2);
  bytes.write('BM', 0, 'ascii');
  bytes.writeUInt32LE(bytes.length, 2);
  bytes.writeUInt32LE(54, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(2, 18);
  bytes.writeInt32LE(2, 22);
  bytes.writeUInt16LE(1, 26);
  bytes.writeUInt16LE(24, 28);
  bytes.writeUInt32LE(rowSize * 2, 34);
  // Bottom row first, each pixel blue, green, red.
  Buffer.from([255, 0, 0, 255, 255, 255]).copy(bytes, 54);
  Buffer.from([0, 0, 255, 0, 255, 0]).copy(bytes, 54 + rowSize);
  return [...bytes];
}

describe('photo field in Chromium', () => {
  for (const theme of ['pd', 'crime']) {
    it(`stores a photo chosen from disk and shows it in the preview and the grid (${theme})`, async () => {
      await withTheme(theme, async (page) => {
        await page.getByLabel('Plik zdjęcia').setInputFiles({ name: 'swiadek.png', mimeType: 'image/png', buffer: PHOTO });
        const preview = page.getByRole('img', { name: 'Zdjęcie świadka' });
        await preview.waitFor();
        await page.waitForFunction(() => {
          const img = document.querySelector('.pe-preview img');
          return img instanceof HTMLImageElement && img.complete && img.naturalWidth === 256;
        });
        const stored = await page.evaluate(async () => {
          const images = await window.__photoHarness.dbLoadImages();
          return images.map((image) => ({ name: image.name, caseId: image.caseId, mime: image.mime, width: image.width }));
        });
        assert.deepEqual(stored, [{ name: 'swiadek.png', caseId: null, mime: 'image/png', width: 256 }]);
        assert.equal(await page.getByTestId('image-id').textContent(), await page.evaluate(async () => (await window.__photoHarness.dbLoadImages())[0].id));

        await page.getByRole('button', { name: 'Wybierz z biblioteki' }).click();
        const thumb = page.getByRole('button', { name: 'Wybierz zdjęcie swiadek.png' });
        await thumb.waitFor();
        await page.waitForFunction(() => {
          const img = document.querySelector('.pe-thumb img');
          return img instanceof HTMLImageElement && img.complete && img.naturalWidth === 256;
        });
        await page.getByRole('button', { name: 'Wklej link…' }).click();
        await page.getByRole('textbox', { name: 'Adres obrazu' }).waitFor();
        await page.waitForFunction(() => document.activeElement?.getAttribute('aria-label') === 'Adres obrazu');
        await page.screenshot({ path: join(screenDir, `photo-field-${theme}.png`), fullPage: true });
      });
    });
  }

  it('redraws a BMP from the clipboard as a PNG of the same size and colours', async () => {
    await withTheme('pd', async (page) => {
      const result = await page.evaluate(async (bytes) => {
        const png = await window.__photoHarness.convertToPng(new Blob([new Uint8Array(bytes)], { type: 'image/bmp' }));
        const bitmap = await createImageBitmap(png);
        const canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context2d = canvas.getContext('2d');
        context2d.drawImage(bitmap, 0, 0);
        return { type: png.type, width: bitmap.width, height: bitmap.height, pixels: [...context2d.getImageData(0, 0, 2, 2).data] };
      }, bmp2x2());
      assert.deepEqual(
        { type: result.type, width: result.width, height: result.height },
        { type: 'image/png', width: 2, height: 2 },
      );
      assert.deepEqual(result.pixels, [255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255]);
      const refused = await page.evaluate(async () => {
        try {
          await window.__photoHarness.convertToPng(new Blob(['not a picture'], { type: 'image/bmp' }));
          return 'converted';
        } catch (error) {
          return `${error.name}: ${error.message}`;
        }
      });
      assert.equal(refused, 'ImageImportError: Nie udało się odczytać obrazu ze schowka.');
    });
  });
});
