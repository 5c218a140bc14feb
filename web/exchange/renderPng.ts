// The tiled renderer: a stage's area is captured a tile at a time (at most
// 4096 output pixels wide, one band of rows high) and fed band by band to the
// streaming encoder, so no canvas ever holds the whole image.
import { encodePng, type EncodePngOptions } from './encodePng';
import { ExportCancelled } from './exportCancelled';

const DEFAULT_TILE = 4096;
const DEFAULT_BAND_ROWS = 1024;
// Asked for w + 0.01 pixels, the capture canvas comes out w wide: the bitmap
// size is truncated, and w / ratio × ratio may fall just short of w.
const ROUNDING_MARGIN = 0.01;

/** The pixels of a capture canvas, as the scene graph hands them out. */
export interface CaptureCanvas {
  width: number;
  height: number;
  getContext(contextId: '2d'): { getImageData(x: number, y: number, width: number, height: number): { data: Uint8ClampedArray } } | null;
}

/**
 * What the renderer needs of a stage: a capture of an area given in the
 * stage's own pixels (after its position and scale) into a new canvas.
 */
export interface CaptureStage {
  toCanvas(config: { x: number; y: number; width: number; height: number; pixelRatio: number }): CaptureCanvas;
}

export interface RenderPngOptions extends EncodePngOptions {
  tile?: number;
}

const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

function copyCapture(canvas: CaptureCanvas, band: Uint8Array, bandWidth: number, column: number, width: number, rows: number): void {
  const copyWidth = Math.min(width, canvas.width);
  const copyRows = Math.min(rows, canvas.height);
  // A capture smaller than asked leaves the rest of the tile transparent.
  if (copyWidth <= 0 || copyRows <= 0) return;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('The captured canvas has no 2-D context to read.');
  const data = context.getImageData(0, 0, copyWidth, copyRows).data;
  const rowBytes = copyWidth * 4;
  for (let row = 0; row < copyRows; row += 1) {
    band.set(data.subarray(row * rowBytes, (row + 1) * rowBytes), (row * bandWidth + column) * 4);
  }
}

/**
 * A PNG of `width` × `height` pixels of the stage from `origin` (stage pixels)
 * at `pixelRatio` output pixels per stage pixel.
 */
export function renderPng(
  stage: CaptureStage,
  origin: { x: number; y: number },
  width: number,
  height: number,
  pixelRatio: number,
  options: RenderPngOptions = {},
): Promise<Blob> {
  const tile = Math.max(1, Math.floor(options.tile ?? DEFAULT_TILE));
  const bandRows = Math.max(1, Math.min(tile, Math.floor(options.bandRows ?? DEFAULT_BAND_ROWS)));
  const { signal } = options;
  // One band's buffer serves every band: the encoder is done with a band's
  // rows before it asks for the next.
  let buffer: Uint8Array | null = null;
  const rows = async (y: number, count: number): Promise<Uint8Array> => {
    const size = width * count * 4;
    if (!buffer || buffer.length < size) buffer = new Uint8Array(size);
    const band = buffer.subarray(0, size);
    band.fill(0);
    for (let column = 0; column < width; column += tile) {
      const tileWidth = Math.min(tile, width - column);
      const canvas = stage.toCanvas({
        x: origin.x + column / pixelRatio,
        y: origin.y + y / pixelRatio,
        width: (tileWidth + ROUNDING_MARGIN) / pixelRatio,
        height: (count + ROUNDING_MARGIN) / pixelRatio,
        pixelRatio,
      });
      try {
        copyCapture(canvas, band, width, column, tileWidth, count);
      } finally {
        // Released at once: a canvas of a tile is megabytes of memory the
        // browser would otherwise keep until it collects the element.
        canvas.width = 0;
        canvas.height = 0;
      }
      // Lets the interface (the progress text, "Anuluj") run between tiles.
      await nextTurn();
      if (signal?.aborted) throw new ExportCancelled();
    }
    return band;
  };
  return encodePng(width, height, rows, { ...options, bandRows });
}
