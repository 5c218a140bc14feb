// The entries' bytes, read through slices of the file and held to what the
// directory declares: their sizes, methods and CRC-32s. A deflated entry is
// never inflated past its declared size and one byte. Each read of a Blob is
// a round trip through the browser, so small entries that lie side by side
// are read together, a window of the file at a time.
import { Inflate } from 'fflate';
import { crc32Continue } from './crc32';
import { ZIP_READ_SLICE } from './zipWriter';
import { dataStartAfter, entryDataStart, LOCAL_HEADER_SIZE, ZipFormatError, type ZipEntry } from './zipDirectory';

const STORED = 0;
const DEFLATED = 8;
const ENCRYPTED_FLAG = 1;
/** Compressed bytes handed to the inflater at a time: deflate expands at most about 1032 times, so one push yields at most some 16 MiB. */
const INFLATE_PUSH = 16384;
/** The window read at once for small entries. */
const READ_AHEAD = 16777216;
/** A longer part of the file is read on its own, not through the window. */
const OWN_READ = READ_AHEAD / 4;

async function sliceBytes(file: Blob, start: number, end: number): Promise<Uint8Array> {
  const bytes = new Uint8Array(await file.slice(start, end).arrayBuffer());
  if (bytes.length !== end - start) throw new ZipFormatError('file shorter than read');
  return bytes;
}

/** The CRC-32 of a part of the file, read slice by slice. */
async function crcOfSlices(file: Blob, start: number, end: number): Promise<number> {
  let crc = 0;
  for (let at = start; at < end; at += ZIP_READ_SLICE) {
    crc = crc32Continue(crc, await sliceBytes(file, at, Math.min(end, at + ZIP_READ_SLICE)));
  }
  return crc;
}

/** The first of the sorted offsets that lies after `at`, or `fallback`. */
function nextStop(stops: readonly number[], at: number, fallback: number): number {
  let low = 0;
  let high = stops.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (stops[middle] <= at) low = middle + 1;
    else high = middle;
  }
  return low < stops.length ? Math.min(stops[low], fallback) : fallback;
}

/**
 * Parts of one file, read a window at a time: a part that lies inside the
 * last window costs no read. A window reads ahead no further than the next
 * stop, unless the part asked for reaches past it.
 */
class FileWindow {
  private bytes: Uint8Array = new Uint8Array(0);
  private start = 0;

  constructor(
    private readonly file: Blob,
    private readonly stops: readonly number[],
  ) {}

  /** The bytes start..end: a view into a window, or read on their own when long. */
  async view(start: number, end: number): Promise<Uint8Array> {
    if (start < 0 || end < start || end > this.file.size) throw new ZipFormatError('outside the file');
    if (start >= this.start && end <= this.start + this.bytes.length) {
      return this.bytes.subarray(start - this.start, end - this.start);
    }
    if (end - start > OWN_READ) return sliceBytes(this.file, start, end);
    const ahead = nextStop(this.stops, start, Math.min(this.file.size, start + READ_AHEAD));
    this.bytes = await sliceBytes(this.file, start, Math.max(end, ahead));
    this.start = start;
    return this.bytes.subarray(0, end - start);
  }
}

async function inflateEntry(window: FileWindow, start: number, entry: ZipEntry): Promise<Uint8Array> {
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
    const bytes = await window.view(at, sliceEnd);
    for (let i = 0; i < bytes.length; i += INFLATE_PUSH) {
      inflater.push(bytes.subarray(i, i + INFLATE_PUSH), sliceEnd === end && i + INFLATE_PUSH >= bytes.length);
      if (filled > entry.size) throw new ZipFormatError('entry longer than declared');
    }
  }
  if (filled !== entry.size) throw new ZipFormatError('entry shorter than declared');
  return out.subarray(0, entry.size);
}

/**
 * Reads the entries of one file; reading them in the order of their offsets
 * lets neighbours share a window. An entry read as bytes may be a view into a
 * window, which it keeps alive; one read as a Blob keeps none. So that a
 * window reads neither the directory nor a long recording's bytes, it reads no
 * further than the next of `stops`: where the directory starts and where each
 * recording begins.
 */
export class ZipEntryReader {
  private readonly window: FileWindow;

  constructor(
    private readonly file: Blob,
    stops: readonly number[] = [],
  ) {
    this.window = new FileWindow(file, [...stops].sort((a, b) => a - b));
  }

  /**
   * The entry's bytes, checked. Asked for as a Blob, a stored entry stays a
   * slice of the file: its bytes are read only to check its CRC-32, a short
   * entry's through the window it shares with its neighbours, a long one's
   * over slices read on their own, and nothing keeps them. A deflated entry
   * is inflated into memory whichever way it is asked for; as a Blob, only
   * the Blob keeps its bytes.
   */
  async read(entry: ZipEntry, asBlob: boolean): Promise<Uint8Array | Blob> {
    if ((entry.flags & ENCRYPTED_FLAG) !== 0) throw new ZipFormatError('encrypted entry');
    if (asBlob && entry.method === STORED && entry.size > OWN_READ) return this.readLongAsBlob(entry);
    const header = await this.window.view(entry.offset, entry.offset + LOCAL_HEADER_SIZE);
    const start = dataStartAfter(new DataView(header.buffer, header.byteOffset, header.byteLength), entry, this.file.size);
    if (entry.method === STORED) {
      if (entry.compressedSize !== entry.size) throw new ZipFormatError('stored sizes differ');
      const bytes = await this.window.view(start, start + entry.size);
      if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
      return asBlob ? this.file.slice(start, start + entry.size) : bytes;
    }
    if (entry.method !== DEFLATED) throw new ZipFormatError('unknown method');
    const bytes = await inflateEntry(this.window, start, entry);
    if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
    return asBlob ? new Blob([bytes as Uint8Array<ArrayBuffer>]) : bytes;
  }

  private async readLongAsBlob(entry: ZipEntry): Promise<Blob> {
    const start = await entryDataStart(this.file, entry);
    if (entry.compressedSize !== entry.size) throw new ZipFormatError('stored sizes differ');
    const end = start + entry.size;
    if ((await crcOfSlices(this.file, start, end)) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
    return this.file.slice(start, end);
  }
}
