import { unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { CHRONICLE_PAGE_BACKGROUND, pagePixels, PagesArchive, paintChroniclePage, type PagePainter } from './chronicleImages';
import type { ChronicleDrawOp } from './chronicleLayout';

/** A painter that writes down every call with the style it was made in. */
function recordingPainter() {
  const calls: unknown[][] = [];
  const painter = {
    fillStyle: '',
    strokeStyle: '',
    lineWidth: 0,
    font: '',
    fontKerning: 'auto',
    textBaseline: 'top',
    fillRect: (...args: number[]) => calls.push(['fillRect', painter.fillStyle, ...args]),
    beginPath: () => calls.push(['beginPath']),
    moveTo: (...args: number[]) => calls.push(['moveTo', ...args]),
    lineTo: (...args: number[]) => calls.push(['lineTo', ...args]),
    stroke: () => calls.push(['stroke', painter.strokeStyle, painter.lineWidth]),
    fillText: (text: string, x: number, y: number) => calls.push(['fillText', painter.fillStyle, painter.font, text, x, y]),
  };
  return { painter: painter as unknown as PagePainter, calls, state: painter };
}

describe('page pictures', () => {
  it.each([
    ['portrait at 300 dpi', 595.28, 841.89, 300, { width: 2480, height: 3508 }],
    ['portrait at 150 dpi', 595.28, 841.89, 150, { width: 1240, height: 1754 }],
    ['landscape at 300 dpi', 841.89, 595.28, 300, { width: 3508, height: 2480 }],
  ])('are %s as large as A4', (_name, width, height, dpi, pixels) => {
    expect(pagePixels(width, height, dpi)).toEqual(pixels);
  });

  it('paints the operations flipped to the top-left origin, in the page font, on the page background', () => {
    const ops: ChronicleDrawOp[] = [
      { t: 'rect', x: 40, y: 700, w: 100, h: 20, color: [0.88, 0.88, 0.88] },
      { t: 'line', x1: 40, y1: 650, x2: 140, y2: 650, thickness: 0.4, color: [0.75, 0.75, 0.75] },
      { t: 'text', x: 44, y: 707, size: 9, bold: true, color: [0.1, 0.1, 0.1], text: 'Kiedy' },
      { t: 'text', x: 44, y: 30, size: 8, color: [0.4, 0.4, 0.4], text: 'Strona 1 z 1' },
    ];
    const { painter, calls, state } = recordingPainter();
    paintChroniclePage(painter, ops, 595.28, 841.89, 2);
    expect([state.textBaseline, state.fontKerning]).toEqual(['alphabetic', 'none']);
    expect(calls[0]).toEqual(['fillRect', CHRONICLE_PAGE_BACKGROUND, 0, 0, 595.28 * 2, 841.89 * 2]);
    expect(calls.slice(1)).toEqual([
      ['fillRect', 'rgb(224, 224, 224)', 80, (841.89 - 720) * 2, 200, 40],
      ['beginPath'],
      ['moveTo', 80, (841.89 - 650) * 2],
      ['lineTo', 280, (841.89 - 650) * 2],
      ['stroke', 'rgb(191, 191, 191)', 0.8],
      ['fillText', 'rgb(26, 26, 26)', '700 18px QuovraPdfInter', 'Kiedy', 88, (841.89 - 707) * 2],
      ['fillText', 'rgb(102, 102, 102)', '400 16px QuovraPdfInter', 'Strona 1 z 1', 88, (841.89 - 30) * 2],
    ]);
  });

  it('packs several pages as stored entries kronika-strona-<n>.png in page order', async () => {
    const archive = new PagesArchive();
    for (const page of [new Uint8Array([1, 2, 3]), new Uint8Array([4]), new Uint8Array([5, 6])]) archive.add(page);
    const blob = archive.finish();
    expect(blob.type).toBe('application/zip');
    const bytes = new Uint8Array(await blob.arrayBuffer());
    const entries = unzipSync(bytes);
    expect(Object.keys(entries)).toEqual(['kronika-strona-1.png', 'kronika-strona-2.png', 'kronika-strona-3.png']);
    expect(Object.values(entries).map((entry) => Array.from(entry))).toEqual([[1, 2, 3], [4], [5, 6]]);
    // Stored, not deflated: the compression method of the first local header is 0.
    expect(bytes[8] | (bytes[9] << 8)).toBe(0);
  });
});
