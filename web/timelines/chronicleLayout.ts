// The chronicle's A4 pages as drawing operations in PDF points (origin at the
// bottom left): a title block on the first page, the column header on every
// page, the rows in bands broken across pages, and the page numbers. The PDF
// writer and the page painter draw the same operations, so both formats break
// lines and pages alike.
import { dateTimeParts } from '../model/dateTime';
import { CHRONICLE_COLUMNS } from './chronicleCardLayout';
import type { ChronicleDoc, ChronicleDocRow } from './chronicleDoc';
import { wrapPdfText } from './wrapPdfText';

export type Rgb = readonly [number, number, number];

export type ChronicleDrawOp =
  | { t: 'text'; x: number; y: number; size: number; bold?: boolean; color: Rgb; text: string }
  | { t: 'rect'; x: number; y: number; w: number; h: number; color: Rgb }
  | { t: 'line'; x1: number; y1: number; x2: number; y2: number; thickness: number; color: Rgb };

export interface ChronicleLayout {
  width: number;
  height: number;
  pages: ChronicleDrawOp[][];
}

/** The width of a text in points at a size, in the regular or the bold face. */
export type MeasureText = (text: string, size: number, bold: boolean) => number;

export const PDF_PAGE_A4 = { width: 595.28, height: 841.89 } as const;
export const PDF_MARGIN = 40;
export const PDF_BODY_SIZE = 9;
export const PDF_LINE_HEIGHT = PDF_BODY_SIZE * 1.3;
export const PDF_CELL_INSET = 4;
export const PDF_HEADER_BAND = PDF_LINE_HEIGHT + 2 * PDF_CELL_INSET;
/** The share of the content width of "Kiedy", "Gdzie", "Kto" and "Opis". */
export const PDF_COLUMNS: readonly number[] = [0.17, 0.19, 0.19, 0.45];
/** Rows end no lower than this above the page's bottom edge. */
const BOTTOM_LIMIT = 60;
/** What every piece of a row adds to its lines. */
const PIECE_PAD = 8;
const TITLE_BLOCK = 64;
const FOOTER_SIZE = 8;
const FOOTER_BASELINE = 30;
const FIRST_BASELINE = 13;
/** Rounding of the page arithmetic must not cost a line that fits. */
const EPSILON = 1e-9;

const grey = (value: number): Rgb => [value, value, value];
const TEXT = grey(0.1);
const DIM = grey(0.4);
const RULE = grey(0.75);
const ZEBRA = grey(0.95);
const HEADER = grey(0.88);

export const NO_EVENTS_TEXT = 'Brak wydarzeń.';
export const NOTES_PREFIX = 'Notatki: ';

/** DD.MM.YYYY HH:mm in local time. */
export function formatGeneratedAt(date: Date): string {
  const { date: day, time } = dateTimeParts(date.getTime());
  return `${day} ${time}`;
}

interface CellLine {
  text: string;
  bold: boolean;
  dim: boolean;
}

interface Column {
  x: number;
  width: number;
}

function columnsOf(contentWidth: number): Column[] {
  let x = PDF_MARGIN;
  return PDF_COLUMNS.map((share) => {
    const column = { x, width: contentWidth * share };
    x += column.width;
    return column;
  });
}

const isBlank = (text: string | undefined) => text === undefined || text.trim() === '';

function rowCells(row: ChronicleDocRow, doc: ChronicleDoc, columns: Column[], measure: MeasureText): CellLine[][] {
  const wrap = (text: string, column: Column, bold: boolean, dim: boolean): CellLine[] =>
    wrapPdfText(text, (line) => measure(line, PDF_BODY_SIZE, bold), column.width - 2 * PDF_CELL_INSET).map(
      (line) => ({ text: line, bold, dim }),
    );
  const [when, where, who, desc] = columns;
  const text = wrap(row.title, desc, true, false);
  if (!isBlank(row.description)) text.push(...wrap(row.description, desc, false, false));
  if (doc.includeNotes && !isBlank(row.notes)) text.push(...wrap(`${NOTES_PREFIX}${row.notes}`, desc, false, true));
  return [wrap(row.when, when, false, true), wrap(row.where, where, false, false), wrap(row.who, who, false, false), text];
}

const linesThatFit = (y: number) => Math.floor((y - BOTTOM_LIMIT - PIECE_PAD) / PDF_LINE_HEIGHT + EPSILON);

export function layoutChronicle(doc: ChronicleDoc, measure: MeasureText): ChronicleLayout {
  const width = doc.landscape ? PDF_PAGE_A4.height : PDF_PAGE_A4.width;
  const height = doc.landscape ? PDF_PAGE_A4.width : PDF_PAGE_A4.height;
  const contentWidth = width - 2 * PDF_MARGIN;
  const columns = columnsOf(contentWidth);
  const pages: ChronicleDrawOp[][] = [];
  let ops: ChronicleDrawOp[] = [];
  let y = 0;

  const newPage = () => {
    ops = [];
    pages.push(ops);
    y = height - PDF_MARGIN;
    if (pages.length === 1) {
      ops.push(
        { t: 'text', x: PDF_MARGIN, y: y - 16, size: 16, bold: true, color: TEXT, text: doc.caseName },
        { t: 'text', x: PDF_MARGIN, y: y - 34, size: 12, color: TEXT, text: doc.title },
        { t: 'text', x: PDF_MARGIN, y: y - 50, size: 8, color: DIM, text: `Wygenerowano: ${formatGeneratedAt(doc.generatedAt)}` },
      );
      y -= TITLE_BLOCK;
    }
    ops.push({ t: 'rect', x: PDF_MARGIN, y: y - PDF_HEADER_BAND, w: contentWidth, h: PDF_HEADER_BAND, color: HEADER });
    CHRONICLE_COLUMNS.forEach((name, index) => {
      const x = columns[index].x + PDF_CELL_INSET;
      ops.push({ t: 'text', x, y: y - FIRST_BASELINE, size: PDF_BODY_SIZE, bold: true, color: TEXT, text: name });
    });
    y -= PDF_HEADER_BAND;
  };

  newPage();
  const pageLines = Math.floor((height - PDF_MARGIN - PDF_HEADER_BAND - BOTTOM_LIMIT - PIECE_PAD) / PDF_LINE_HEIGHT + EPSILON);

  doc.rows.forEach((row, index) => {
    const cells = rowCells(row, doc, columns, measure);
    const lineCount = Math.max(...cells.map((cell) => cell.length));
    let placed = 0;
    while (placed < lineCount) {
      const fit = linesThatFit(y);
      if (fit < 1 || (placed === 0 && lineCount <= pageLines && lineCount > fit)) {
        newPage();
        continue;
      }
      const count = Math.min(fit, lineCount - placed);
      const bandHeight = count * PDF_LINE_HEIGHT + PIECE_PAD;
      if (index % 2 === 1) {
        ops.push({ t: 'rect', x: PDF_MARGIN, y: y - bandHeight, w: contentWidth, h: bandHeight, color: ZEBRA });
      }
      cells.forEach((cell, column) => {
        for (let j = 0; j < count; j += 1) {
          const line = cell[placed + j];
          if (line === undefined || line.text === '') continue;
          ops.push({
            t: 'text',
            x: columns[column].x + PDF_CELL_INSET,
            y: y - FIRST_BASELINE - PDF_LINE_HEIGHT * j + 1.5,
            size: PDF_BODY_SIZE,
            ...(line.bold ? { bold: true } : {}),
            color: line.dim ? DIM : TEXT,
            text: line.text,
          });
        }
      });
      ops.push({
        t: 'line',
        x1: PDF_MARGIN,
        y1: y - bandHeight,
        x2: PDF_MARGIN + contentWidth,
        y2: y - bandHeight,
        thickness: 0.4,
        color: RULE,
      });
      y -= bandHeight;
      placed += count;
    }
  });

  if (doc.rows.length === 0) {
    const x = PDF_MARGIN + PDF_CELL_INSET;
    pages[0].push({ t: 'text', x, y: y - FIRST_BASELINE, size: PDF_BODY_SIZE, color: DIM, text: NO_EVENTS_TEXT });
  }

  pages.forEach((page, index) => {
    const text = `Strona ${index + 1} z ${pages.length}`;
    const x = width - PDF_MARGIN - measure(text, FOOTER_SIZE, false);
    page.push({ t: 'text', x, y: FOOTER_BASELINE, size: FOOTER_SIZE, color: DIM, text });
  });

  return { width, height, pages };
}
