// PNG files the tests make themselves: RGB pictures written chunk by chunk,
// a plain colour or noise that does not compress, so that a file is as large
// as its pixels.
import { randomFillSync } from 'node:crypto';
import { crc32, deflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** One chunk: its length, type, data and the CRC of type and data. */
export function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, crc]);
}

/**
 * An 8-bit RGB PNG of `width` × `height` pixels from its scanlines: each row
 * a filter byte, then three bytes a pixel. `level` is the deflate level.
 */
export function rgbPng(width, height, scanlines, { level = -1 } = {}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([SIGNATURE, pngChunk('IHDR', header), pngChunk('IDAT', deflateSync(scanlines, { level })), pngChunk('IEND', Buffer.alloc(0))]);
}

/** The empty scanlines of a `width` × `height` RGB picture: filter bytes 0, pixels to fill. */
export function rgbScanlines(width, height) {
  return Buffer.alloc((1 + width * 3) * height);
}

/**
 * A `width` × `height` PNG of random pixels, each call's its own: noise does
 * not compress, so the file takes a little over width × height × 3 bytes.
 * Stored without compressing, which would only cost time.
 */
export function noisePng(width, height) {
  const row = 1 + width * 3;
  const scanlines = randomFillSync(Buffer.allocUnsafe(row * height));
  for (let y = 0; y < height; y += 1) scanlines[y * row] = 0;
  return rgbPng(width, height, scanlines, { level: 0 });
}
