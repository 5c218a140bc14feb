// The chronicle's pages as PNG pictures: the PDF's layout, with the PDF's font
// metrics, painted page by page onto a canvas at the chosen resolution. One
// page is a PNG of its own; more go into a ZIP of stored entries. Loaded only
// when an export needs it.
import { Zip, ZipPassThrough } from 'fflate';
import type { ChronicleDoc } from './chronicleDoc';
import { layoutChronicle, type ChronicleDrawOp, type Rgb } from './chronicleLayout';
import { embedFonts } from './chroniclePdf';
import { PAGE_FONT_FAMILY, registerPageFont } from './pageFont';
import type { ChronicleFonts } from './pdfFonts';

export const CHRONICLE_PAGE_BACKGROUND = '#fffdf7';

export interface ChronicleImages {
  blob: Blob;
  pages: number;
  zip: boolean;
}

/** The drawing calls the painter makes, so that it can be followed without a canvas. */
export type PagePainter = Pick<
  CanvasRenderingContext2D,
  | 'fillStyle'
  | 'strokeStyle'
  | 'lineWidth'
  | 'font'
  | 'fontKerning'
  | 'textBaseline'
  | 'fillRect'
  | 'beginPath'
  | 'moveTo'
  | 'lineTo'
  | 'stroke'
  | 'fillText'
>;

/** The pixel size of a page of `width` × `height` points at `dpi`. */
export function pagePixels(width: number, height: number, dpi: number): { width: number; height: number } {
  return { width: Math.round((width / 72) * dpi), height: Math.round((height / 72) * dpi) };
}

const cssColor = ([r, g, b]: Rgb) => `rgb(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)})`;

/** Paints one page's operations; `pageHeight` in points, `scale` pixels per point. */
export function paintChroniclePage(
  ctx: PagePainter,
  ops: readonly ChronicleDrawOp[],
  pageWidth: number,
  pageHeight: number,
  scale: number,
): void {
  ctx.fillStyle = CHRONICLE_PAGE_BACKGROUND;
  ctx.fillRect(0, 0, pageWidth * scale, pageHeight * scale);
  ctx.textBaseline = 'alphabetic';
  // The PDF places glyphs by their advances alone; kerning would set the pictures' lines apart from the PDF's.
  ctx.fontKerning = 'none';
  for (const op of ops) {
    switch (op.t) {
      case 'rect':
        ctx.fillStyle = cssColor(op.color);
        ctx.fillRect(op.x * scale, (pageHeight - op.y - op.h) * scale, op.w * scale, op.h * scale);
        break;
      case 'line':
        ctx.strokeStyle = cssColor(op.color);
        ctx.lineWidth = op.thickness * scale;
        ctx.beginPath();
        ctx.moveTo(op.x1 * scale, (pageHeight - op.y1) * scale);
        ctx.lineTo(op.x2 * scale, (pageHeight - op.y2) * scale);
        ctx.stroke();
        break;
      case 'text':
        ctx.fillStyle = cssColor(op.color);
        ctx.font = `${op.bold ? 700 : 400} ${op.size * scale}px ${PAGE_FONT_FAMILY}`;
        ctx.fillText(op.text, op.x * scale, (pageHeight - op.y) * scale);
        break;
    }
  }
}

export function pageEntryName(page: number): string {
  return `kronika-strona-${page}.png`;
}

/**
 * Several pages as one ZIP without compression (a PNG is compressed already),
 * filled page by page. Each part of the archive goes into a blob as it is
 * written, so that a chronicle of hundreds of print-quality pages is never
 * held whole in the script's memory, nor twice.
 */
export class PagesArchive {
  private readonly parts: Blob[] = [];
  private failure: unknown = null;
  private pages = 0;
  private readonly zip = new Zip((error, chunk) => {
    if (error !== null) this.failure = error;
    else this.parts.push(new Blob([chunk as Uint8Array<ArrayBuffer>]));
  });

  add(png: Uint8Array): void {
    this.pages += 1;
    const entry = new ZipPassThrough(pageEntryName(this.pages));
    this.zip.add(entry);
    entry.push(png, true);
    if (this.failure !== null) throw this.failure;
  }

  finish(): Blob {
    this.zip.end();
    if (this.failure !== null) throw this.failure;
    return new Blob(this.parts, { type: 'application/zip' });
  }
}

function encodePng(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob === null ? reject(new Error('PNG')) : resolve(blob)), 'image/png');
  });
}

export async function buildChronicleImages(doc: ChronicleDoc, fonts: ChronicleFonts, dpi = 300): Promise<ChronicleImages> {
  const { measure } = await embedFonts(fonts);
  const layout = layoutChronicle(doc, measure);
  await registerPageFont(fonts.regular, fonts.bold);
  const size = pagePixels(layout.width, layout.height, dpi);
  const scale = size.width / layout.width;
  const pages = layout.pages.length;
  const archive = pages > 1 ? new PagesArchive() : null;
  let single: Blob | null = null;
  for (const ops of layout.pages) {
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    let png: Blob;
    try {
      const ctx = canvas.getContext('2d');
      if (ctx === null) throw new Error('canvas');
      paintChroniclePage(ctx, ops, layout.width, layout.height, scale);
      png = await encodePng(canvas);
    } finally {
      // Released before the next page: a few pages of 300 dpi pictures would hold hundreds of megabytes.
      canvas.width = 0;
      canvas.height = 0;
    }
    if (archive === null) single = png;
    else archive.add(new Uint8Array(await png.arrayBuffer()));
  }
  if (archive === null) return { blob: single as Blob, pages: 1, zip: false };
  return { blob: archive.finish(), pages, zip: true };
}
