// The chronicle as a PDF document: Inter embedded whole in both weights, the
// laid-out pages drawn operation by operation. Loaded only when an export
// needs it.
import fontkit from '@pdf-lib/fontkit';
import { PDFDocument, rgb, type PDFFont } from 'pdf-lib';
import type { ChronicleDoc } from './chronicleDoc';
import { layoutChronicle, type ChronicleDrawOp, type MeasureText, type Rgb } from './chronicleLayout';
import type { ChronicleFonts } from './pdfFonts';

export const PDF_CREATOR = 'Morvenna';

export interface EmbeddedFonts {
  document: PDFDocument;
  regular: PDFFont;
  bold: PDFFont;
  measure: MeasureText;
}

/** A new document with both faces embedded without subsetting, which would drop glyphs. */
export async function embedFonts(fonts: ChronicleFonts): Promise<EmbeddedFonts> {
  const document = await PDFDocument.create();
  document.registerFontkit(fontkit);
  const regular = await document.embedFont(fonts.regular, { subset: false });
  const bold = await document.embedFont(fonts.bold, { subset: false });
  const measure: MeasureText = (text, size, isBold) => (isBold ? bold : regular).widthOfTextAtSize(text, size);
  return { document, regular, bold, measure };
}

/** "<title> — <case>", the document's title in a reader. */
export function chroniclePdfTitle(doc: Pick<ChronicleDoc, 'title' | 'caseName'>): string {
  return `${doc.title} — ${doc.caseName}`;
}

const color = ([r, g, b]: Rgb) => rgb(r, g, b);

export async function buildChroniclePdf(doc: ChronicleDoc, fonts: ChronicleFonts): Promise<Uint8Array> {
  const { document, regular, bold, measure } = await embedFonts(fonts);
  document.setTitle(chroniclePdfTitle(doc));
  document.setCreator(PDF_CREATOR);
  const layout = layoutChronicle(doc, measure);
  for (const ops of layout.pages) {
    const page = document.addPage([layout.width, layout.height]);
    for (const op of ops) drawOp(page, op, regular, bold);
  }
  return document.save({ useObjectStreams: false });
}

function drawOp(page: ReturnType<PDFDocument['addPage']>, op: ChronicleDrawOp, regular: PDFFont, bold: PDFFont): void {
  switch (op.t) {
    case 'text':
      page.drawText(op.text, { x: op.x, y: op.y, size: op.size, font: op.bold ? bold : regular, color: color(op.color) });
      return;
    case 'rect':
      page.drawRectangle({ x: op.x, y: op.y, width: op.w, height: op.h, color: color(op.color) });
      return;
    case 'line':
      page.drawLine({
        start: { x: op.x1, y: op.y1 },
        end: { x: op.x2, y: op.y2 },
        thickness: op.thickness,
        color: color(op.color),
      });
  }
}
