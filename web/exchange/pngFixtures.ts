// Test helpers: a strict reader of the PNG files the encoder writes, and a
// run of Debian's pngcheck over one.
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { unzlibSync } from 'fflate';
import { outsideProgram } from '../../e2e/support/programs.mjs';
import { crc32 } from './crc32';

export const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

export interface PngChunkRead {
  type: string;
  data: Uint8Array;
}

export interface PngRead {
  width: number;
  height: number;
  /** IHDR's seven fields: width, height, bit depth, colour type, compression, filter, interlace. */
  header: number[];
  chunks: PngChunkRead[];
  /** The joined IDAT data inflated: the filtered rows. */
  filtered: Uint8Array;
}

/**
 * Reads a PNG chunk by chunk, failing on a wrong signature, a wrong CRC, a
 * chunk past the end, anything after IEND or a chunk other than IHDR, IDAT
 * and IEND out of that order.
 */
export function readPng(bytes: Uint8Array): PngRead {
  if (!PNG_SIGNATURE.every((value, i) => bytes[i] === value)) throw new Error('no PNG signature');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const chunks: PngChunkRead[] = [];
  let at = 8;
  while (at < bytes.length) {
    if (at + 12 > bytes.length) throw new Error(`a chunk header cut off at ${at}`);
    const length = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const end = at + 8 + length;
    if (end + 4 > bytes.length) throw new Error(`chunk ${type} runs past the end`);
    const data = bytes.subarray(at + 8, end);
    const stored = view.getUint32(end);
    const computed = crc32([bytes.subarray(at + 4, at + 8), data]);
    if (stored !== computed) throw new Error(`chunk ${type}: CRC ${stored.toString(16)}, computed ${computed.toString(16)}`);
    chunks.push({ type, data });
    at = end + 4;
    if (type === 'IEND' && at !== bytes.length) throw new Error('bytes after IEND');
  }
  const types = chunks.map((chunk) => chunk.type).join(' ');
  if (!/^IHDR( IDAT)+ IEND$/.test(types)) throw new Error(`chunks in the wrong order: ${types}`);
  const ihdr = chunks[0].data;
  if (ihdr.length !== 13) throw new Error(`IHDR of ${ihdr.length} bytes`);
  const ihdrView = new DataView(ihdr.buffer, ihdr.byteOffset, 13);
  const header = [ihdrView.getUint32(0), ihdrView.getUint32(4), ...ihdr.subarray(8)];
  const idats = chunks.filter((chunk) => chunk.type === 'IDAT').map((chunk) => chunk.data);
  const joined = new Uint8Array(idats.reduce((sum, data) => sum + data.length, 0));
  let offset = 0;
  for (const data of idats) {
    joined.set(data, offset);
    offset += data.length;
  }
  return { width: header[0], height: header[1], header, chunks, filtered: unzlibSync(joined) };
}

/** The RGBA pixels of a PNG read by `readPng`, every row's filter byte checked to be 0. */
export function unfilteredPixels(png: PngRead): Uint8Array {
  const rowBytes = png.width * 4;
  if (png.filtered.length !== png.height * (rowBytes + 1)) throw new Error(`${png.filtered.length} filtered bytes`);
  const pixels = new Uint8Array(png.height * rowBytes);
  for (let y = 0; y < png.height; y += 1) {
    const start = y * (rowBytes + 1);
    if (png.filtered[start] !== 0) throw new Error(`row ${y} has filter ${png.filtered[start]}`);
    pixels.set(png.filtered.subarray(start + 1, start + 1 + rowBytes), y * rowBytes);
  }
  return pixels;
}

export async function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Uint8Array(await blob.arrayBuffer());
}

/** Runs pngcheck over the bytes; resolves to its report, rejects when it finds a fault. */
export async function pngcheck(bytes: Uint8Array): Promise<string> {
  const dir = mkdtempSync(join(tmpdir(), 'morvenna-pngcheck-'));
  try {
    const file = join(dir, 'obraz.png');
    writeFileSync(file, bytes);
    const { stdout } = await promisify(execFile)(outsideProgram('pngcheck'), ['-v', file]);
    return stdout;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/**
 * Where two byte arrays first differ (or the shorter one's length), or -1 when
 * they are equal; far quicker than a deep comparison of megabytes.
 */
export function firstDifference(a: Uint8Array, b: Uint8Array): number {
  if (Buffer.from(a.buffer, a.byteOffset, a.length).equals(Buffer.from(b.buffer, b.byteOffset, b.length))) return -1;
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; i += 1) if (a[i] !== b[i]) return i;
  return length;
}
