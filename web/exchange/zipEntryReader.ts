// One entry's bytes, read through slices of the file and held to what the
// directory declares: its size, its method and its CRC-32. A deflated entry
// is never inflated past its declared size and one byte.
import { Inflate } from 'fflate';
import { crc32Continue } from './crc32';
import { ZIP_READ_SLICE } from './zipWriter';
import { entryDataStart, ZipFormatError, type ZipEntry } from './zipDirectory';

const STORED = 0;
const DEFLATED = 8;
const ENCRYPTED_FLAG = 1;
/** Compressed bytes handed to the inflater at a time: deflate expands at most about 1032 times, so one push yields at most some 16 MiB. */
const INFLATE_PUSH = 16384;

async function sliceBytes(file: Blob, start: number, end: number): Promise<Uint8Array> {
  return new Uint8Array(await file.slice(start, end).arrayBuffer());
}

/** The CRC-32 of a part of the file, read slice by slice. */
async function crcOfSlices(file: Blob, start: number, end: number): Promise<number> {
  let crc = 0;
  for (let at = start; at < end; at += ZIP_READ_SLICE) {
    crc = crc32Continue(crc, await sliceBytes(file, at, Math.min(end, at + ZIP_READ_SLICE)));
  }
  return crc;
}

async function inflateEntry(file: Blob, start: number, entry: ZipEntry): Promise<Uint8Array> {
  // One byte more than declared: an entry that fills it is longer than it says.
  const out = new Uint8Array(entry.size + 1);
  let filled = 0;
  const inflater = new Inflate((chunk) => {
    const room = out.length - filled;
    out.set(chunk.length > room ? chunk.subarray(0, room) : chunk, filled);
    filled += Math.min(room, chunk.length);
  });
  const end = start + entry.compressedSize;
  if (entry.compressedSize === 0) inflater.push(new Uint8Array(0), true);
  for (let at = start; at < end; at += ZIP_READ_SLICE) {
    const sliceEnd = Math.min(end, at + ZIP_READ_SLICE);
    const bytes = await sliceBytes(file, at, sliceEnd);
    for (let i = 0; i < bytes.length; i += INFLATE_PUSH) {
      inflater.push(bytes.subarray(i, i + INFLATE_PUSH), sliceEnd === end && i + INFLATE_PUSH >= bytes.length);
      if (filled > entry.size) throw new ZipFormatError('entry longer than declared');
    }
  }
  if (filled !== entry.size) throw new ZipFormatError('entry shorter than declared');
  return out.subarray(0, entry.size);
}

/**
 * The entry's bytes, checked. A stored entry read as a Blob stays a slice of
 * the file; its CRC-32 is checked over slices.
 */
export async function readZipEntry(file: Blob, entry: ZipEntry, asBlob: boolean): Promise<Uint8Array | Blob> {
  if ((entry.flags & ENCRYPTED_FLAG) !== 0) throw new ZipFormatError('encrypted entry');
  const start = await entryDataStart(file, entry);
  if (entry.method === STORED) {
    if (entry.compressedSize !== entry.size) throw new ZipFormatError('stored sizes differ');
    const end = start + entry.size;
    if (asBlob) {
      if ((await crcOfSlices(file, start, end)) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
      return file.slice(start, end);
    }
    const bytes = await sliceBytes(file, start, end);
    if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
    return bytes;
  }
  if (entry.method !== DEFLATED) throw new ZipFormatError('unknown method');
  const bytes = await inflateEntry(file, start, entry);
  if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
  return bytes;
}
