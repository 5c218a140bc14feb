// A streaming PNG encoder: RGBA rows are pulled band by band from the caller
// and deflated as they come, so only one band of raw pixels is held at a time.
import { Zlib } from 'fflate';
import { ExportCancelled } from './exportCancelled';
import { pngChunk } from './pngChunk';

const SIGNATURE = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
const DEFAULT_BAND_ROWS = 512;
const DEFLATE_LEVEL = 6;
// The rows go to the compressor in pieces of this size: within the
// compressor's own buffer, which would otherwise grow to a whole band.
const PUSH_BYTES = 65536;
// The largest side a PNG header can state.
const MAX_PNG_SIDE = 2 ** 31 - 1;
const BIT_DEPTH = 8;
const COLOUR_RGBA = 6;

/**
 * `count` rows of RGBA bytes starting at row `y`: count × width × 4 bytes. The
 * encoder has read them before it asks for the next rows, so the same array
 * may come back filled anew.
 */
export type PngRows = (y: number, count: number) => Promise<Uint8Array>;

export interface EncodePngOptions {
  bandRows?: number;
  signal?: AbortSignal;
  onProgress?: (bandsDone: number, bands: number) => void;
}

function header(width: number, height: number): Uint8Array {
  const data = new Uint8Array(13);
  const view = new DataView(data.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  data[8] = BIT_DEPTH;
  data[9] = COLOUR_RGBA;
  // Compression, filter method and interlace stay 0.
  return data;
}

function checkSide(name: string, value: number): void {
  if (!Number.isInteger(value) || value < 1 || value > MAX_PNG_SIDE) {
    throw new RangeError(`A PNG ${name} is a whole number of pixels from 1, not ${value}.`);
  }
}

/**
 * Feeds the filtered rows (filter byte 0, then the row's pixels) of one band to
 * the compressor through a reused buffer of `PUSH_BYTES`.
 */
function pushBand(zlib: Zlib, stage: Uint8Array, pixels: Uint8Array, rowBytes: number, count: number, isLast: boolean): void {
  let filled = 0;
  const put = (bytes: Uint8Array) => {
    let from = 0;
    while (from < bytes.length) {
      if (filled === stage.length) {
        zlib.push(stage, false);
        filled = 0;
      }
      const take = Math.min(bytes.length - from, stage.length - filled);
      stage.set(bytes.subarray(from, from + take), filled);
      filled += take;
      from += take;
    }
  };
  const filter = new Uint8Array(1);
  for (let row = 0; row < count; row += 1) {
    put(filter);
    put(pixels.subarray(row * rowBytes, (row + 1) * rowBytes));
  }
  // The compressor copies what it is given, so the buffer can be filled again.
  if (isLast || filled > 0) zlib.push(stage.subarray(0, filled), isLast);
}

/** A PNG (8-bit RGBA, unfiltered rows, deflate level 6) of `width` × `height` pixels pulled from `rows`. */
export async function encodePng(width: number, height: number, rows: PngRows, options: EncodePngOptions = {}): Promise<Blob> {
  checkSide('width', width);
  checkSide('height', height);
  const bandRows = Math.max(1, Math.floor(options.bandRows ?? DEFAULT_BAND_ROWS));
  const bands = Math.ceil(height / bandRows);
  const rowBytes = width * 4;
  const parts: Uint8Array[] = [SIGNATURE, ...pngChunk('IHDR', header(width, height))];
  const zlib = new Zlib({ level: DEFLATE_LEVEL }, (block) => {
    if (block.length > 0) parts.push(...pngChunk('IDAT', block));
  });
  const stage = new Uint8Array(Math.min(PUSH_BYTES, height * (rowBytes + 1)));
  for (let band = 0; band < bands; band += 1) {
    const y = band * bandRows;
    const count = Math.min(bandRows, height - y);
    if (options.signal?.aborted) throw new ExportCancelled();
    const pixels = await rows(y, count);
    if (options.signal?.aborted) throw new ExportCancelled();
    if (pixels.length !== count * rowBytes) {
      throw new RangeError(`Rows ${y}..${y + count - 1} came as ${pixels.length} bytes, not ${count * rowBytes}.`);
    }
    pushBand(zlib, stage, pixels, rowBytes, count, y + count === height);
    options.onProgress?.(band + 1, bands);
  }
  parts.push(...pngChunk('IEND', new Uint8Array(0)));
  return new Blob(parts as BlobPart[], { type: 'image/png' });
}
