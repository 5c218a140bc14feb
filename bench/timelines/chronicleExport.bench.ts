// The chronicle export in headless Chromium (software rendering): a case of
// 1,000 and of 5,000 events (a title, a three-line description, notes, a
// place and two persons) as a PDF and as PNG pages at 150 dpi, the rows
// gathered from the stores each time. The references, measured in the same
// page: for the PDF, a one-page document with both faces embedded (the fixed
// cost of every PDF); for a page, one blank page canvas filled and encoded as
// PNG. Writes its results to docs/development-notes.md.
//   BENCH_FILE=bench/timelines/chronicleExport.bench.ts npx vitest run --config bench/timelines/vitest.config.mjs
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, it } from 'vitest';
import { startHarnessBrowser } from '../../e2e/support/harness.mjs';
import { writeNotesSection } from '../developmentNotes';

const HEADING = '## Chronicle export: 1,000 and 5,000 events as a PDF and as PNG pages';
const here = dirname(fileURLToPath(import.meta.url));
const fontDir = dirname(createRequire(import.meta.url).resolve('@expo-google-fonts/inter/package.json'));
const FONTS: Record<string, Buffer> = {
  'Inter-Regular.ttf': readFileSync(join(fontDir, '400Regular/Inter_400Regular.ttf')),
  'Inter-Bold.ttf': readFileSync(join(fontDir, '700Bold/Inter_700Bold.ttf')),
};

const load = () => loadavg().map((value) => value.toFixed(2)).join(', ');
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

interface Figure {
  what: string;
  ms: number;
  reference: number;
  size: number;
  pages: number;
  load: string;
}

it('exports 1,000 and 5,000 events', async () => {
  const app = await startHarnessBrowser(join(here, 'chronicleHarness/harness.ts'), {
    prefix: 'morvenna-chronicle-bench-',
    ready: (page: { waitForFunction: (check: () => boolean) => Promise<unknown> }) =>
      page.waitForFunction(() => document.body.dataset.ready === 'true'),
  });
  const figures: Figure[] = [];
  try {
    const { page, context } = await app.open({});
    await page.route('**/fonts/pdf/*', (route) => {
      const name = new URL(route.request().url()).pathname.split('/').pop() ?? '';
      return route.fulfill({ status: 200, contentType: 'font/ttf', body: FONTS[name] });
    });
    const references = await page.evaluate(async () => {
      const bench = (window as any).__chronicleBench;
      const fonts = await bench.fetchChronicleFonts();
      const pdfTimes: number[] = [];
      const pageTimes: number[] = [];
      for (let run = 0; run < 5; run += 1) {
        let start = performance.now();
        const { document } = await bench.embedFonts(fonts);
        document.addPage([595.28, 841.89]);
        await document.save({ useObjectStreams: false });
        pdfTimes.push(performance.now() - start);
        start = performance.now();
        const canvas = window.document.createElement('canvas');
        canvas.width = 1240;
        canvas.height = 1754;
        const ctx = canvas.getContext('2d') as CanvasRenderingContext2D;
        ctx.fillStyle = '#fffdf7';
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        canvas.width = 0;
        canvas.height = 0;
        pageTimes.push(performance.now() - start);
      }
      return { pdfTimes, pageTimes };
    });
    const pdfReference = median(references.pdfTimes);
    const pageReference = median(references.pageTimes);

    for (const count of [1000, 5000]) {
      await page.evaluate((n) => {
        const bench = (window as any).__chronicleBench;
        const persons = [bench.newPerson({ id: 'p1', firstName: 'Ola', lastName: 'Żak' }), bench.newPerson({ id: 'p2', firstName: 'Jan', lastName: 'Nowak' })];
        bench.personsStore.setState({ persons: Object.fromEntries(persons.map((p: { id: string }) => [p.id, p])) });
        const place = bench.newPlace({ id: 'bar', name: 'Bar Pod Lipą' });
        bench.placesStore.setState({ places: { bar: place } });
        const events: Record<string, unknown> = {};
        for (let i = 0; i < n; i += 1) {
          const event = bench.newCaseEvent('case', {
            id: `e${i}`,
            title: `Wydarzenie ${i + 1}: spotkanie świadków`,
            start: Date.UTC(2024, 0, 1) + i * 3_600_000,
            placeId: 'bar',
            personIds: ['p1', 'p2'],
            description: 'Świadek widział samochód pod bankiem.\nDrugi świadek potwierdził numer rejestracyjny.\nTrzeci nie pamięta godziny.',
            notes: 'Sprawdzić monitoring przy ulicy Piotrkowskiej.',
          });
          events[event.id] = event;
        }
        bench.caseEventsStore.setState({ events });
      }, count);
      const result = await page.evaluate(async (runs) => {
        const bench = (window as any).__chronicleBench;
        const src = { caseId: 'case', title: 'Kronika', filter: {}, includeTimelines: false };
        const doc = () => ({
          caseName: 'Sprawa',
          title: 'Kronika',
          generatedAt: new Date(),
          rows: bench.chronicleDocRows(src, {}),
          landscape: false,
          includeNotes: true,
        });
        const fonts = await bench.fetchChronicleFonts();
        const pdfTimes: number[] = [];
        let pdf = new Uint8Array();
        for (let run = 0; run < runs; run += 1) {
          const begun = performance.now();
          pdf = await bench.buildChroniclePdf(doc(), fonts);
          pdfTimes.push(performance.now() - begun);
        }
        const pdfMs = [...pdfTimes].sort((a, b) => a - b)[Math.floor(runs / 2)];
        const pdfPages = (new TextDecoder('latin1').decode(pdf).match(/\/Type \/Page\b/g) ?? []).length;
        const start = performance.now();
        const images = await bench.buildChronicleImages(doc(), fonts, 150);
        const pngMs = performance.now() - start;
        return { pdfMs, pdfSize: pdf.length, pdfPages, pngMs, pngSize: images.blob.size, pngPages: images.pages };
      }, count === 1000 ? 3 : 1);
      expect(result.pngPages).toBe(result.pdfPages);
      figures.push(
        { what: `${count} events: PDF`, ms: result.pdfMs, reference: pdfReference, size: result.pdfSize, pages: result.pdfPages, load: load() },
        { what: `${count} events: PNG pages at 150 dpi, per page`, ms: result.pngMs / result.pngPages, reference: pageReference, size: result.pngSize, pages: result.pngPages, load: load() },
      );
    }
    await context.close();
  } finally {
    await app.close();
  }

  const rows = figures.map(
    (f) =>
      `| ${f.what} | ${f.ms.toFixed(0)} ms | ${f.reference.toFixed(0)} ms | ${(f.ms / f.reference).toFixed(1)}× | ${f.pages} | ${(f.size / 1e6).toFixed(2)} MB | ${f.load} |`,
  );
  const section = `${HEADING}

Measured ${new Date().toISOString().slice(0, 10)} with \`BENCH_FILE=bench/timelines/chronicleExport.bench.ts npx vitest run --config bench/timelines/vitest.config.mjs\` (headless Chromium, software rendering, on this shared machine).
Each event has a title, a three-line description, notes, a place and two persons; the notes are included, portrait A4. The rows are gathered from the stores at each export; the PDF of 1,000 events is the median of three runs, the other figures one run each. The PDF reference is a one-page document with both Inter faces embedded whole (the fixed cost of every PDF); the page reference is one blank 1240 × 1754 canvas filled and encoded as PNG. The size of the PNG export is that of its ZIP of stored entries.

| export | time | reference | ratio | pages | size | load average |
|---|---|---|---|---|---|---|
${rows.join('\n')}

Goals: 1,000 events as a PDF in under 5 s, PNG pages at 150 dpi in under 1 s each; 5,000 events finish.
A first version let the PDF writer shape every measured and drawn text through Inter's substitution and positioning tables (about a millisecond a text) and wrap each text in a graphics state of its own: 36 s for the PDF of 1,000 events and 144 s for 5,000 on this machine. Setting each character as its mapped glyph and sharing one text object among consecutive texts brought it under the goal.
`;
  writeNotesSection(HEADING, section);
  console.log(section);
});
