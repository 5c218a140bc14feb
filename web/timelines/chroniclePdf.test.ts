// The chronicle's PDF read back: by pdf-lib for the embedded font programs,
// and by the poppler tools as a reader sees it.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { unzlibSync } from 'fflate';
import { PDFDict, PDFDocument, PDFName, PDFRawStream } from 'pdf-lib';
import { outsideProgram } from '../../e2e/support/programs.mjs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chronicleDoc, docRow, interFonts, rowOfLines } from './chronicleFixtures';
import { buildChroniclePdf } from './chroniclePdf';

const fonts = interFonts();
let dir: string;
let pdfPath: string;
let bytes: Uint8Array;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'morvenna-chronicle-pdf-'));
  // Three pages: a row of 60 lines, one of 61 lines, then a short one.
  const rows = [
    docRow({ title: 'Zażółć gęślą jaźń', who: 'Ola Żak', where: 'Łódź', description: 'Świadek widział „czarne” auto.' }),
    rowOfLines(60),
    rowOfLines(61),
  ];
  bytes = await buildChroniclePdf(chronicleDoc(rows, { title: 'Napad na bank' }), fonts);
  pdfPath = join(dir, 'kronika.pdf');
  writeFileSync(pdfPath, bytes);
});

afterAll(() => rmSync(dir, { recursive: true, force: true }));

const run = (tool: string, ...args: string[]) => execFileSync(outsideProgram(tool), [...args, pdfPath], { encoding: 'utf8' });
const text = () => execFileSync(outsideProgram('pdftotext'), ['-layout', pdfPath, '-'], { encoding: 'utf8' });

describe('buildChroniclePdf', () => {
  it('embeds both Inter faces whole: each font program equals its TrueType file byte for byte', async () => {
    const document = await PDFDocument.load(bytes);
    const programs: Uint8Array[] = [];
    for (const [, object] of document.context.enumerateIndirectObjects()) {
      if (!(object instanceof PDFDict) || object.lookup(PDFName.of('Type')) !== PDFName.of('FontDescriptor')) continue;
      const stream = object.lookup(PDFName.of('FontFile2'));
      expect(stream).toBeInstanceOf(PDFRawStream);
      const raw = (stream as PDFRawStream).contents;
      const filter = (stream as PDFRawStream).dict.lookup(PDFName.of('Filter'));
      programs.push(filter === PDFName.of('FlateDecode') ? unzlibSync(raw) : raw);
    }
    expect(programs).toHaveLength(2);
    const matches = (font: Uint8Array) => programs.some((program) => Buffer.from(program).equals(Buffer.from(font)));
    expect([matches(fonts.regular), matches(fonts.bold)]).toEqual([true, true]);
  });

  it('lists both faces as embedded CID TrueType fonts', () => {
    const lines = run('pdffonts').split('\n').filter((line) => line.includes('Inter'));
    expect(lines).toHaveLength(2);
    expect(lines.some((line) => /Inter-Regular|Inter_400/u.test(line) || /Regular/u.test(line))).toBe(true);
    expect(lines.some((line) => /Bold/u.test(line))).toBe(true);
    for (const line of lines) expect(line).toMatch(/CID TrueType\s+Identity-H\s+yes\s+no/u);
  });

  it('reads back the Polish text and the page numbers', () => {
    const read = text();
    expect(read).toContain('Zażółć gęślą jaźń');
    expect(read).toContain('Świadek widział „czarne” auto.');
    expect(read).toContain('Strona 2 z 3');
    expect(read).toContain('Strona 3 z 3');
  });

  it('writes any text: characters Inter lacks, control characters, lone surrogates, a very long word', async () => {
    const hostile = [
      docRow({ title: 'Emoji 😀 i ✓', who: 'Ola\u0000Żak', where: '\uD800samotny', description: 'tab\tw środku\r\nשלום עולם' }),
      docRow({ title: 'Długie', description: 'x'.repeat(20000), notes: '\u200B\uFEFF' }),
    ];
    const built = await buildChroniclePdf(chronicleDoc(hostile, { caseName: 'Sprawa\u0007 dziwna', includeNotes: true }), fonts);
    const document = await PDFDocument.load(built);
    expect(document.getPageCount()).toBeGreaterThan(1);
    const path = join(dir, 'dziwna.pdf');
    writeFileSync(path, built);
    const read = execFileSync(outsideProgram('pdftotext'), [path, '-'], { encoding: 'utf8' });
    expect(read).toContain('Emoji');
    expect(read).toContain('w środku');
    // Every piece of the long word is there, across its pages.
    expect(read.match(/x/gu)?.length).toBe(20000);
  });

  it('has the title "<title> — <case>", the creator and A4 portrait pages', () => {
    const info = run('pdfinfo');
    expect(info).toMatch(/^Title:\s+Napad na bank — Sprawa Nowak$/mu);
    expect(info).toMatch(/^Creator:\s+Morvenna$/mu);
    expect(info).toMatch(/^Pages:\s+3$/mu);
    expect(info).toMatch(/^Page size:\s+595\.28 x 841\.89 pts \(A4\)$/mu);
  });
});
