// The picture size a file declares in its header, read before anything is
// decoded: a small file can declare a picture whose decoded pixels would not
// fit in memory (a one-bit PNG of 50000 × 50000 pixels is about 300 KB).
import type { ImageMime } from '../model/registryRecords';

/** The largest picture imported: 16384 × 16384 pixels, the largest picture the PNG export writes. */
export const MAX_IMAGE_PIXELS = 16384 * 16384;

export interface DeclaredSize {
  width: number;
  height: number;
}

/** The bytes of a blob, read in slices as the walk needs them. */
class BlobBytes {
  private start = 0;
  private bytes = new Uint8Array(0);

  constructor(private readonly blob: Blob) {}

  /** The `length` bytes at `offset`, or null when the file ends before them. */
  async at(offset: number, length: number): Promise<Uint8Array | null> {
    if (offset < this.start || offset + length > this.start + this.bytes.length) {
      if (offset + length > this.blob.size) return null;
      this.start = offset;
      this.bytes = new Uint8Array(await this.blob.slice(offset, offset + Math.max(length, SLICE_BYTES)).arrayBuffer());
    }
    return this.bytes.subarray(offset - this.start, offset - this.start + length);
  }
}

const SLICE_BYTES = 64 * 1024;

const startsWith = (bytes: Uint8Array, ascii: string, at = 0) =>
  [...ascii].every((char, i) => bytes[at + i] === char.charCodeAt(0));

const u16be = (b: Uint8Array, i: number) => (b[i] << 8) | b[i + 1];
const u16le = (b: Uint8Array, i: number) => b[i] | (b[i + 1] << 8);
const u24le = (b: Uint8Array, i: number) => b[i] | (b[i + 1] << 8) | (b[i + 2] << 16);
const u32be = (b: Uint8Array, i: number) => ((b[i] << 24) >>> 0) + ((b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]);

async function pngSize(file: BlobBytes): Promise<DeclaredSize | null> {
  const head = await file.at(0, 24);
  if (head === null || !startsWith(head, '\x89PNG\r\n\x1a\n') || !startsWith(head, 'IHDR', 12)) return null;
  return { width: u32be(head, 16), height: u32be(head, 20) };
}

async function gifSize(file: BlobBytes): Promise<DeclaredSize | null> {
  const head = await file.at(0, 10);
  if (head === null || !(startsWith(head, 'GIF87a') || startsWith(head, 'GIF89a'))) return null;
  return { width: u16le(head, 6), height: u16le(head, 8) };
}

async function webpSize(file: BlobBytes): Promise<DeclaredSize | null> {
  const head = await file.at(0, 30);
  if (head === null || !startsWith(head, 'RIFF') || !startsWith(head, 'WEBP', 8)) return null;
  if (startsWith(head, 'VP8X', 12)) return { width: u24le(head, 24) + 1, height: u24le(head, 27) + 1 };
  if (startsWith(head, 'VP8L', 12) && head[20] === 0x2f) {
    const bits = head[21] | (head[22] << 8) | (head[23] << 16) | (head[24] << 24);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (startsWith(head, 'VP8 ', 12) && head[23] === 0x9d && head[24] === 0x01 && head[25] === 0x2a) {
    return { width: u16le(head, 26) & 0x3fff, height: u16le(head, 28) & 0x3fff };
  }
  return null;
}

/** Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC). */
const isStartOfFrame = (marker: number) =>
  marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;
/** Markers that stand alone, without a length: TEM and the restart markers. */
const isStandalone = (marker: number) => marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7);

async function jpegSize(file: BlobBytes): Promise<DeclaredSize | null> {
  const soi = await file.at(0, 2);
  if (soi === null || soi[0] !== 0xff || soi[1] !== 0xd8) return null;
  let offset = 2;
  for (;;) {
    const head = await file.at(offset, 2);
    if (head === null || head[0] !== 0xff) return null;
    const marker = head[1];
    if (marker === 0xff) {
      offset += 1; // a fill byte before the marker
      continue;
    }
    if (isStandalone(marker)) {
      offset += 2;
      continue;
    }
    if (marker === 0xd8 || marker === 0xd9 || marker === 0xda) return null; // no frame before the scan
    const segment = await file.at(offset + 2, isStartOfFrame(marker) ? 7 : 2);
    if (segment === null) return null;
    if (isStartOfFrame(marker)) return { width: u16be(segment, 5), height: u16be(segment, 3) };
    const length = u16be(segment, 0);
    if (length < 2) return null;
    offset += 2 + length;
  }
}

const READERS: Record<ImageMime, (file: BlobBytes) => Promise<DeclaredSize | null>> = {
  'image/png': pngSize,
  'image/gif': gifSize,
  'image/webp': webpSize,
  'image/jpeg': jpegSize,
};

/** The width and height the file's header declares, or null when the header cannot be read. */
export async function declaredImageSize(blob: Blob, mime: ImageMime): Promise<DeclaredSize | null> {
  try {
    return await READERS[mime](new BlobBytes(blob));
  } catch {
    return null;
  }
}

/** Whether the declared picture is larger than the page takes in. */
export function isTooManyPixels(size: DeclaredSize): boolean {
  return size.width * size.height > MAX_IMAGE_PIXELS;
}
