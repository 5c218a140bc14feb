// The chronicle export in Chromium on the application root: the chronicle
// card's menu, its properties panel and the events drawer open the export
// dialog with their own sources; a PDF and PNG pages download with
// "Wyeksportowano.", broken into the same pages; fonts that cannot be fetched
// leave the dialog open with the PDF error.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';
import { cardCentre, seedBoard, startBoardHarness } from '../board/boardHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';
import { outsideProgram } from '../support/programs.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const screenDir = screenshotDir('chronicle-export');
const fontDir = dirname(createRequire(import.meta.url).resolve('@expo-google-fonts/inter/package.json'));
const FONTS = {
  'Inter-Regular.ttf': readFileSync(join(fontDir, '400Regular/Inter_400Regular.ttf')),
  'Inter-Bold.ttf': readFileSync(join(fontDir, '700Bold/Inter_700Bold.ttf')),
};

let harness;
let dir;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'morvenna-chronicle-export-'));
  harness = await startBoardHarness(join(here, 'chronicleHarness/harness.tsx'), 'morvenna-chronicle-harness-');
});
after(async () => {
  await harness?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const CARD = {
  id: 'ch', kind: 'chronicleCard', title: 'Napad na bank', filter: {}, includeTimelines: false,
  x: 80, y: 60, width: 420, height: 320,
};

/** Serves the PDF fonts the build of the harness leaves out, or fails them. */
async function routeFonts(page, failing = false) {
  await page.route('**/fonts/pdf/*', (route) => {
    const name = new URL(route.request().url()).pathname.split('/').pop();
    if (failing || !(name in FONTS)) return route.fulfill({ status: 500, body: '' });
    return route.fulfill({ status: 200, contentType: 'font/ttf', body: FONTS[name] });
  });
}

/** A board in "Sprawa testowa" with the chronicle card and `count` events, the first "Zażółć gęślą jaźń". */
async function seed(page, count = 3) {
  const { caseId } = await seedBoard(page, [CARD]);
  await page.evaluate(
    ({ caseId, count }) => {
      const events = window.__boardHarness.caseEventsStore.getState();
      for (let i = 0; i < count; i += 1) {
        events.createEvent(caseId, {
          title: i === 0 ? 'Zażółć gęślą jaźń' : `Wydarzenie ${i + 1}`,
          start: new Date(2024, 2, 1 + (i % 28), 9 + (i % 10)).getTime(),
          end: null,
          description: 'Świadek widział samochód pod bankiem.\nDrugi świadek potwierdził numer.\nTrzecia linia opisu.',
          notes: 'Sprawdzić monitoring.',
        });
      }
    },
    { caseId, count },
  );
  return caseId;
}

const dialog = (page) => page.getByRole('dialog', { name: 'Eksport kroniki' });

/** Presses the dialog's export button and answers the download's name and bytes. */
async function exportFile(page, label) {
  const downloaded = page.waitForEvent('download');
  await dialog(page).getByRole('button', { name: label }).click();
  const download = await downloaded;
  const path = join(dir, download.suggestedFilename());
  await download.saveAs(path);
  return { name: download.suggestedFilename(), path, bytes: readFileSync(path) };
}

async function expectExported(page) {
  await page.getByText('Wyeksportowano.').first().waitFor();
  await dialog(page).waitFor({ state: 'detached' });
}

const pdfPages = (path) => Number(/^Pages:\s+(\d+)$/mu.exec(execFileSync(outsideProgram('pdfinfo'), [path], { encoding: 'utf8' }))[1]);

/** The width and height of a PNG, from its header. */
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

describe('chronicle export', () => {
  it("the card's menu opens the export of the card's chronicle; the PDF downloads with \"Wyeksportowano.\"", async () => {
    await harness.withPage({}, async (page) => {
      await routeFonts(page);
      await seed(page);
      const centre = await cardCentre(page, 'ch');
      await page.mouse.click(centre.x, centre.y, { button: 'right' });
      await page.getByTestId('context-menu').getByRole('menuitem', { name: 'Eksportuj kronikę…' }).click();
      await dialog(page).waitFor();
      await page.screenshot({ path: join(screenDir, 'chronicle-export-dialog.png') });
      const file = await exportFile(page, 'Eksportuj PDF');
      await expectExported(page);
      assert.equal(file.name, 'kronika-sprawa-testowa-napad-na-bank.pdf');
      assert.equal(file.bytes.subarray(0, 5).toString(), '%PDF-');
      const text = execFileSync(outsideProgram('pdftotext'), ['-layout', file.path, '-'], { encoding: 'utf8' });
      assert.match(text, /Zażółć gęślą jaźń/u);
      assert.match(text, /Strona 1 z 1/u);
      assert.match(execFileSync(outsideProgram('pdfinfo'), [file.path], { encoding: 'utf8' }), /^Title:\s+Napad na bank — Sprawa testowa$/mu);
    });
  });

  it('the panel opens the same export; pages as PNG break exactly as the PDF, at 150 and 300 dpi, on the page colour', async () => {
    await harness.withPage({}, async (page) => {
      await routeFonts(page);
      await seed(page, 60);
      const centre = await cardCentre(page, 'ch');
      await page.mouse.click(centre.x, centre.y);
      const panel = page.locator('.props-panel');
      await panel.getByRole('button', { name: 'Eksportuj kronikę…' }).click();
      const pdf = await exportFile(page, 'Eksportuj PDF');
      await expectExported(page);
      const pages = pdfPages(pdf.path);
      assert.ok(pages >= 2, `${pages} pages`);

      await panel.getByRole('button', { name: 'Eksportuj kronikę…' }).click();
      await dialog(page).getByRole('radio', { name: 'Obrazy (PNG) — każda strona A4 osobno' }).check();
      await dialog(page).getByRole('radio', { name: 'Średnia (lżejszy plik)' }).check();
      const zip = await exportFile(page, 'Eksportuj obrazy');
      await expectExported(page);
      assert.equal(zip.name, 'kronika-sprawa-testowa-napad-na-bank-strony.zip');
      const entries = unzipSync(new Uint8Array(zip.bytes));
      assert.deepEqual(Object.keys(entries), Array.from({ length: pages }, (_, i) => `kronika-strona-${i + 1}.png`));
      for (const png of Object.values(entries)) assert.deepEqual(pngSize(Buffer.from(png)), [1240, 1754]);
      const first = join(dir, 'kronika-strona-1.png');
      writeFileSync(first, entries['kronika-strona-1.png']);
      writeFileSync(join(screenDir, 'chronicle-page-150dpi.png'), entries['kronika-strona-1.png']);
      // The corner of the page is the page colour #fffdf7.
      const corner = await page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(bitmap, 0, 0);
        return Array.from(ctx.getImageData(5, 5, 1, 1).data);
      }, Buffer.from(entries['kronika-strona-1.png']).toString('base64'));
      assert.deepEqual(corner, [0xff, 0xfd, 0xf7, 255]);

      await panel.getByRole('button', { name: 'Eksportuj kronikę…' }).click();
      await dialog(page).getByRole('radio', { name: 'Obrazy (PNG) — każda strona A4 osobno' }).check();
      const full = await exportFile(page, 'Eksportuj obrazy');
      await expectExported(page);
      const fullEntries = unzipSync(new Uint8Array(full.bytes));
      assert.equal(Object.keys(fullEntries).length, pages);
      assert.deepEqual(pngSize(Buffer.from(fullEntries['kronika-strona-1.png'])), [2480, 3508]);
    });
  });

  it('the events drawer exports the whole case as "Kronika"', async () => {
    await harness.withPage({}, async (page) => {
      await routeFonts(page);
      await seed(page);
      await page.locator('.rail-btn[data-drawer="events"]').click();
      await page.locator('.events-drawer').getByRole('button', { name: 'Eksportuj kronikę…' }).click();
      await dialog(page).getByRole('radio', { name: 'Obrazy (PNG) — każda strona A4 osobno' }).check();
      const png = await exportFile(page, 'Eksportuj obrazy');
      await expectExported(page);
      assert.equal(png.name, 'kronika-sprawa-testowa.png');
      assert.deepEqual(pngSize(png.bytes), [2480, 3508]);
      writeFileSync(join(screenDir, 'chronicle-page-300dpi.png'), png.bytes);
    });
  });

  it('fonts that cannot be fetched give the PDF error and leave the dialog open', async () => {
    await harness.withPage({}, async (page) => {
      await routeFonts(page, true);
      await seed(page);
      await page.locator('.rail-btn[data-drawer="events"]').click();
      await page.locator('.events-drawer').getByRole('button', { name: 'Eksportuj kronikę…' }).click();
      await dialog(page).getByRole('button', { name: 'Eksportuj PDF' }).click();
      await page.getByText('Nie udało się wyeksportować kroniki do PDF.').waitFor();
      await dialog(page).getByRole('button', { name: 'Eksportuj PDF' }).waitFor();
      assert.equal(await dialog(page).getByRole('button', { name: 'Anuluj' }).isEnabled(), true);
    });
  });
});
