import { beforeAll, describe, expect, it } from 'vitest';
import { chronicleDoc, docRow, interFonts, rowOfLines } from './chronicleFixtures';
import { embedFonts } from './chroniclePdf';
import {
  formatGeneratedAt,
  layoutChronicle,
  NO_EVENTS_TEXT,
  PDF_LINE_HEIGHT,
  type ChronicleDrawOp,
  type ChronicleLayout,
  type MeasureText,
} from './chronicleLayout';

type TextOp = Extract<ChronicleDrawOp, { t: 'text' }>;
type RectOp = Extract<ChronicleDrawOp, { t: 'rect' }>;

let measure: MeasureText;
beforeAll(async () => {
  measure = (await embedFonts(interFonts())).measure;
});

const texts = (page: ChronicleDrawOp[]) => page.filter((op): op is TextOp => op.t === 'text');
const textsOf = (page: ChronicleDrawOp[]) => texts(page).map((op) => op.text);
const zebras = (page: ChronicleDrawOp[]) => page.filter((op): op is RectOp => op.t === 'rect' && op.color[0] === 0.95);
const rules = (page: ChronicleDrawOp[]) => page.filter((op) => op.t === 'line');
/** Which page holds each of a row's description lines "linia <n>". */
const pagesOfLines = (layout: ChronicleLayout, title: string) =>
  layout.pages.map((page) => {
    const ops = texts(page);
    const at = ops.findIndex((op) => op.text === title);
    return at < 0 ? 0 : ops.slice(at).filter((op) => op.text.startsWith('linia ')).length + 1;
  });

describe('layoutChronicle', () => {
  it('gives a chronicle without events one page: title block, header, "Brak wydarzeń." and the footer', () => {
    const layout = layoutChronicle(chronicleDoc([]), measure);
    expect([layout.width, layout.height, layout.pages.length]).toEqual([595.28, 841.89, 1]);
    const ops = texts(layout.pages[0]);
    expect(ops.map((op) => op.text)).toEqual([
      'Sprawa Nowak',
      'Kronika',
      `Wygenerowano: ${formatGeneratedAt(new Date(2024, 2, 7, 9, 5))}`,
      'Kiedy',
      'Gdzie',
      'Kto',
      'Opis',
      NO_EVENTS_TEXT,
      'Strona 1 z 1',
    ]);
    expect(formatGeneratedAt(new Date(2024, 2, 7, 9, 5))).toBe('07.03.2024 09:05');
    const [caseName, title, generated] = ops;
    expect([caseName.x, caseName.y, caseName.size, caseName.bold]).toEqual([40, 841.89 - 56, 16, true]);
    expect([title.y, title.size, generated.y, generated.size, generated.color]).toEqual([841.89 - 74, 12, 841.89 - 90, 8, [0.4, 0.4, 0.4]]);
    const band = layout.pages[0].find((op) => op.t === 'rect') as RectOp;
    expect(band).toMatchObject({ x: 40, w: 595.28 - 80, color: [0.88, 0.88, 0.88] });
    expect(band.h).toBeCloseTo(19.7, 9);
    expect(band.y).toBeCloseTo(841.89 - 104 - 19.7, 9);
    const footer = ops[ops.length - 1];
    expect([footer.y, footer.size]).toEqual([30, 8]);
    expect(footer.x + measure('Strona 1 z 1', 8, false)).toBeCloseTo(595.28 - 40, 9);
    expect(ops.find((op) => op.text === NO_EVENTS_TEXT)).toMatchObject({ x: 44, size: 9, color: [0.4, 0.4, 0.4] });
  });

  it.each([
    ['a portrait first page holds 55 lines', false, [rowOfLines(55, 'A')], [1], ['A', [55]]],
    ['a landscape first page holds 34 lines', true, [rowOfLines(34, 'A')], [1], ['A', [34]]],
    ['56 lines move whole to the second page', false, [rowOfLines(56, 'A')], [2], ['A', [0, 56]]],
    ['later portrait pages hold 61 lines', false, [rowOfLines(1, 'x'), rowOfLines(61, 'A')], [2], ['A', [0, 61]]],
    ['a row longer than a page starts in the room left', false, [rowOfLines(1, 'x'), rowOfLines(62, 'A')], [2], ['A', [53, 9]]],
    ['a row of 123 lines fills a whole page between its pieces', false, [rowOfLines(1, 'x'), rowOfLines(123, 'A')], [3], ['A', [53, 61, 9]]],
    ['later landscape pages hold 39 lines', true, [rowOfLines(1, 'x'), rowOfLines(39, 'A')], [2], ['A', [0, 39]]],
    ['a landscape row of 40 lines is split', true, [rowOfLines(1, 'x'), rowOfLines(40, 'A')], [2], ['A', [32, 8]]],
    ['a landscape row of 80 lines fills a page of 39', true, [rowOfLines(1, 'x'), rowOfLines(80, 'A')], [3], ['A', [32, 39, 9]]],
  ] as const)('%s', (_name, landscape, rows, [pages], [title, perPage]) => {
    const layout = layoutChronicle(chronicleDoc([...rows], { landscape }), measure);
    expect(layout.pages.length).toBe(pages);
    expect([layout.width, layout.height]).toEqual(landscape ? [841.89, 595.28] : [595.28, 841.89]);
    const counts = layout.pages.map((page) => textsOf(page).filter((t) => t === title || /^linia /u.test(t)).length);
    expect(counts).toEqual(perPage);
    expect(layout.pages.map((page) => textsOf(page).at(-1))).toEqual(layout.pages.map((_, i) => `Strona ${i + 1} z ${pages}`));
  });

  it('moves a 58-line row that starts low whole to the next page', () => {
    const layout = layoutChronicle(chronicleDoc([rowOfLines(10, 'A'), rowOfLines(58, 'B')]), measure);
    expect(layout.pages.length).toBe(2);
    expect(pagesOfLines(layout, 'B')).toEqual([0, 58]);
    // The second page starts with its header, then the row right under it.
    const title = texts(layout.pages[1]).find((op) => op.text === 'B') as TextOp;
    expect(title.y).toBeCloseTo(841.89 - 40 - 19.7 - 13 + 1.5, 9);
    expect(textsOf(layout.pages[1])).not.toContain('Sprawa Nowak');
  });

  it('splits a 70-line row, its first piece filling the page, with zebra and rule once per piece', () => {
    const layout = layoutChronicle(chronicleDoc([rowOfLines(10, 'A'), rowOfLines(70, 'B')]), measure);
    expect(layout.pages.length).toBe(2);
    // After ten lines the first page has room for 44: floor((718.19 − 125 − 68) / 11.7).
    const first = textsOf(layout.pages[0]).filter((t) => /^linia /u.test(t));
    expect(first.length).toBe(10 - 1 + 44 - 1);
    expect(textsOf(layout.pages[1]).filter((t) => /^linia /u.test(t))).toHaveLength(70 - 44);
    // Row B (index 1) is shaded on both pages, each piece once; every piece has its rule.
    expect(layout.pages.map((page) => zebras(page).length)).toEqual([1, 1]);
    expect(layout.pages.map((page) => rules(page).length)).toEqual([2, 1]);
    const [piece] = zebras(layout.pages[0]);
    expect(piece.h).toBeCloseTo(44 * PDF_LINE_HEIGHT + 8, 9);
    expect(piece.y).toBeGreaterThanOrEqual(60);
    const [rest] = zebras(layout.pages[1]);
    expect(rest.h).toBeCloseTo(26 * PDF_LINE_HEIGHT + 8, 9);
  });

  it('shades the odd rows only, also on continued pages', () => {
    const rows = Array.from({ length: 90 }, (_, i) => docRow({ title: `R${i}` }));
    const layout = layoutChronicle(chronicleDoc(rows), measure);
    expect(layout.pages.length).toBeGreaterThan(2);
    const shaded: number[] = [];
    for (const page of layout.pages) {
      for (const op of texts(page)) {
        const match = /^R(\d+)$/u.exec(op.text);
        if (match === null) continue;
        if (zebras(page).some((band) => band.y < op.y && op.y < band.y + band.h)) shaded.push(Number(match[1]));
      }
    }
    expect(shaded).toEqual(rows.map((_, i) => i).filter((i) => i % 2 === 1));
  });

  it('keeps every row above the bottom limit', () => {
    const rows = Array.from({ length: 40 }, (_, i) => rowOfLines(1 + ((i * 7) % 23), `R${i}`));
    const layout = layoutChronicle(chronicleDoc(rows), measure);
    for (const page of layout.pages) {
      for (const op of page) {
        if (op.t === 'line') expect(op.y1).toBeGreaterThanOrEqual(60 - 1e-9);
        if (op.t === 'text' && !op.text.startsWith('Strona ')) expect(op.y).toBeGreaterThan(60);
      }
    }
  });

  it.each([
    ['notes included', true, 'Sprawdzić alibi.', ['Notatki: Sprawdzić alibi.']],
    ['blank notes add no line', true, '  \n ', []],
    ['notes left out', false, 'Sprawdzić alibi.', []],
    ['no notes at all', true, undefined, []],
  ] as const)('%s', (_name, includeNotes, notes, expected) => {
    const layout = layoutChronicle(chronicleDoc([docRow({ description: 'Opis.', notes })], { includeNotes }), measure);
    const found = texts(layout.pages[0]).filter((op) => op.text.startsWith('Notatki: '));
    expect(found.map((op) => op.text)).toEqual(expected);
    for (const op of found) expect(op.color).toEqual([0.4, 0.4, 0.4]);
  });

  it('writes the title bold, the "when" dim, and wraps every cell in its column', () => {
    const row = docRow({ when: '07.03.2024 22:00 – 08.03.2024 02:00', where: 'Bar', who: 'Ola Żak, Ewa', title: 'Napad na bank' });
    const ops = texts(layoutChronicle(chronicleDoc([row]), measure).pages[0]);
    const title = ops.find((op) => op.text === 'Napad na bank') as TextOp;
    expect(title.bold).toBe(true);
    const when = ops.filter((op) => op.text.includes('07.03.2024'));
    expect(when.length).toBe(2);
    for (const op of when) expect(op.color).toEqual([0.4, 0.4, 0.4]);
    expect(ops.find((op) => op.text === 'Bar')?.x).toBeCloseTo(40 + (595.28 - 80) * 0.17 + 4, 9);
  });
});
