// PNG files the tests make themselves: RGB pictures written chunk by chunk,
// and pictures of one shade stored without compressing, so that a file is as
// large as its pixels.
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
  return Buffer.concat([SIGNATURE, rgbHeader(width, height), pngChunk('IDAT', deflateSync(scanlines, { level })), pngChunk('IEND', Buffer.alloc(0))]);
}

/** The IHDR chunk of an 8-bit RGB picture, not interlaced. */
function rgbHeader(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return pngChunk('IHDR', header);
}

/** The empty scanlines of a `width` × `height` RGB picture: filter bytes 0, pixels to fill. */
export function rgbScanlines(width, height) {
  return Buffer.alloc((1 + width * 3) * height);
}

/** The most bytes a stored (not compressed) deflate block holds. */
const STORED_BLOCK = 65535;

/**
 * A `width` × `height` RGB PNG of one grey `shade` (0-255), its pixels
 * stored without compressing, so that the file takes a little over
 * width × height × 3 bytes whatever they hold, and a decoder does as much
 * work as for any picture of that size; each shade is a file of its own.
 * Written straight into one buffer: tens of megabytes take a fraction of a
 * second.
 */
export function plainPng(width, height, shade) {
  const row = 1 + width * 3;
  const size = row * height;
  const blocks = Math.max(1, Math.ceil(size / STORED_BLOCK));
  // The zlib stream: its header, the stored blocks, each with its five bytes of header, and the Adler-32 of the data.
  const streamLength = 2 + blocks * 5 + size + 4;
  const ihdr = rgbHeader(width, height);
  const iend = pngChunk('IEND', Buffer.alloc(0));
  const file = Buffer.allocUnsafe(SIGNATURE.length + ihdr.length + 12 + streamLength + iend.length);
  let at = SIGNATURE.copy(file, 0);
  at += ihdr.copy(file, at);
  const idat = at;
  file.writeUInt32BE(streamLength, at);
  file.write('IDAT', at + 4, 'latin1');
  at += 8;
  file[at++] = 0x78;
  file[at++] = 0x01;
  let a = 1;
  let b = 0;
  for (let offset = 0, block = 0; block < blocks; block += 1) {
    const length = Math.min(STORED_BLOCK, size - offset);
    file[at] = block === blocks - 1 ? 1 : 0;
    file.writeUInt16LE(length, at + 1);
    file.writeUInt16LE(~length & 0xffff, at + 3);
    at += 5;
    const data = file.subarray(at, at + length);
    data.fill(shade);
    // Each scanline begins with its filter byte, 0: none.
    for (let first = (row - (offset % row)) % row; first < length; first += row) data[first] = 0;
    for (let i = 0; i < length; i += 1) {
      a += data[i];
      b += a;
      if ((i & 4095) === 4095) {
        a %= 65521;
        b %= 65521;
      }
    }
    a %= 65521;
    b %= 65521;
    at += length;
    offset += length;
  }
  file.writeUInt32BE(((b << 16) | a) >>> 0, at);
  at += 4;
  file.writeUInt32BE(crc32(file.subarray(idat + 8, at), crc32('IDAT')) >>> 0, at);
  at += 4;
  iend.copy(file, at);
  return file;
}
