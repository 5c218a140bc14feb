// The chronicle as a PDF document: Inter embedded whole in both weights, the
// laid-out pages drawn operation by operation. Loaded only when an export
// needs it.
import {
  beginText,
  endText,
  fill,
  lineTo,
  moveTo,
  PDFDocument,
  rectangle,
  setFillingRgbColor,
  setFontAndSize,
  setLineWidth,
  setStrokingRgbColor,
  setTextMatrix,
  showText,
  stroke,
  type PDFFont,
  type PDFName,
  type PDFOperator,
} from 'pdf-lib';
import type { ChronicleDoc } from './chronicleDoc';
import { layoutChronicle, type ChronicleDrawOp, type MeasureText, type Rgb } from './chronicleLayout';
import type { ChronicleFonts } from './pdfFonts';
import { unshapedFontkit } from './unshapedFontkit';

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
  document.registerFontkit(unshapedFontkit);
  const regular = await document.embedFont(fonts.regular, { subset: false });
  const bold = await document.embedFont(fonts.bold, { subset: false });
  const measure: MeasureText = (text, size, isBold) => (isBold ? bold : regular).widthOfTextAtSize(text, size);
  return { document, regular, bold, measure };
}

/** "<title> — <case>", the document's title in a reader. */
export function chroniclePdfTitle(doc: Pick<ChronicleDoc, 'title' | 'caseName'>): string {
  return `${doc.title} — ${doc.caseName}`;
}

interface PageFont {
  font: PDFFont;
  key: PDFName;
}

/**
 * The content of one page. Consecutive texts share one text object, and a
 * colour, face or line width is set only when it changes: a chronicle page
 * holds a hundred texts or more, and the writer's own drawing wraps each one
 * in a saved graphics state of its own.
 */
function pageOperators(ops: readonly ChronicleDrawOp[], regular: PageFont, bold: PageFont): PDFOperator[] {
  const out: PDFOperator[] = [];
  let inText = false;
  let fillColor = '';
  let strokeColor = '';
  let lineWidth = -1;
  let face = '';
  const setFill = ([r, g, b]: Rgb) => {
    const key = `${r} ${g} ${b}`;
    if (key !== fillColor) out.push(setFillingRgbColor(r, g, b));
    fillColor = key;
  };
  const leaveText = () => {
    if (inText) out.push(endText());
    inText = false;
  };
  for (const op of ops) {
    switch (op.t) {
      case 'text': {
        if (!inText) out.push(beginText());
        inText = true;
        const font = op.bold ? bold : regular;
        const faceKey = `${op.bold ? 'b' : 'r'}${op.size}`;
        if (faceKey !== face) out.push(setFontAndSize(font.key, op.size));
        face = faceKey;
        setFill(op.color);
        out.push(setTextMatrix(1, 0, 0, 1, op.x, op.y), showText(font.font.encodeText(op.text)));
        break;
      }
      case 'rect':
        leaveText();
        setFill(op.color);
        out.push(rectangle(op.x, op.y, op.w, op.h), fill());
        break;
      case 'line': {
        leaveText();
        const [r, g, b] = op.color;
        const key = `${r} ${g} ${b}`;
        if (key !== strokeColor) out.push(setStrokingRgbColor(r, g, b));
        strokeColor = key;
        if (op.thickness !== lineWidth) out.push(setLineWidth(op.thickness));
        lineWidth = op.thickness;
        out.push(moveTo(op.x1, op.y1), lineTo(op.x2, op.y2), stroke());
        break;
      }
    }
  }
  leaveText();
  return out;
}

export async function buildChroniclePdf(doc: ChronicleDoc, fonts: ChronicleFonts): Promise<Uint8Array> {
  const { document, regular, bold, measure } = await embedFonts(fonts);
  document.setTitle(chroniclePdfTitle(doc));
  document.setCreator(PDF_CREATOR);
  const layout = layoutChronicle(doc, measure);
  for (const ops of layout.pages) {
    const page = document.addPage([layout.width, layout.height]);
    const faces = {
      regular: { font: regular, key: page.node.newFontDictionary(regular.name, regular.ref) },
      bold: { font: bold, key: page.node.newFontDictionary(bold.name, bold.ref) },
    };
    page.pushOperators(...pageOperators(ops, faces.regular, faces.bold));
  }
  return document.save({ useObjectStreams: false });
}
