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

/**
 * Gives the memory of bytes that nothing else holds back at once rather than
 * at the next collection: recordings are checked a slice at a time and images
 * a window at a time, and a gibibyte of them would otherwise wait there. Where
 * the engine cannot transfer a buffer, the collector frees it as before.
 */
function release(bytes: Uint8Array): void {
  (bytes.buffer as ArrayBuffer & { transfer?: (length: number) => ArrayBuffer }).transfer?.(0);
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
 * How long the caller holds a view: `brief`, done with it before it asks for
 * the next part; or `kept`, for as long as it likes.
 */
type ViewUse = 'brief' | 'kept';

/**
 * Parts of one file, read a window at a time: a part that lies inside the
 * last window costs no read. A window reads ahead no further than the next
 * stop, unless the part asked for reaches past it. A window none of whose
 * views is kept is released as soon as the next one is read.
 */
class FileWindow {
  private bytes: Uint8Array = new Uint8Array(0);
  private start = 0;
  private isKept = false;

  constructor(
    private readonly file: Blob,
    private readonly stops: readonly number[],
  ) {}

  /** The bytes start..end: a view into a window, or read on their own when long. */
  async view(start: number, end: number, use: ViewUse): Promise<Uint8Array> {
    if (start < 0 || end < start || end > this.file.size) throw new ZipFormatError('outside the file');
    if (start >= this.start && end <= this.start + this.bytes.length) {
      if (use === 'kept') this.isKept = true;
      return this.bytes.subarray(start - this.start, end - this.start);
    }
    if (end - start > OWN_READ) return sliceBytes(this.file, start, end);
    const ahead = nextStop(this.stops, start, Math.min(this.file.size, start + READ_AHEAD));
    const bytes = await sliceBytes(this.file, start, Math.max(end, ahead));
    if (!this.isKept) release(this.bytes);
    this.bytes = bytes;
    this.start = start;
    this.isKept = use === 'kept';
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
    // Kept: what the inflater holds on to between pushes is its own affair.
    const bytes = await window.view(at, sliceEnd, 'kept');
    for (let i = 0; i < bytes.length; i += INFLATE_PUSH) {
      inflater.push(bytes.subarray(i, i + INFLATE_PUSH), sliceEnd === end && i + INFLATE_PUSH >= bytes.length);
      if (filled > entry.size) throw new ZipFormatError('entry longer than declared');
    }
  }
  if (filled !== entry.size) throw new ZipFormatError('entry shorter than declared');
  return out.subarray(0, entry.size);
}

/**
 * How an entry is handed on: `bytes` in memory, perhaps a view into a window
 * of the file; a `blob` that holds its own copy of the bytes; or, for a
 * stored entry, a `slice` of the file whose bytes are read again only when the
 * slice is.
 */
export type EntryForm = 'bytes' | 'blob' | 'slice';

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
   * The entry's bytes in the form asked for, checked. A stored entry's bytes
   * are read once: a short entry's through the window it shares with its
   * neighbours, a long one's over slices read on their own (and, as a Blob,
   * added to it slice by slice), so that no long entry is read whole into
   * memory unless it is asked for as bytes. A deflated entry is inflated into
   * memory whatever the form; as a Blob, only the Blob keeps its bytes.
   */
  async read(entry: ZipEntry, form: EntryForm): Promise<Uint8Array | Blob> {
    if ((entry.flags & ENCRYPTED_FLAG) !== 0) throw new ZipFormatError('encrypted entry');
    if (form !== 'bytes' && entry.method === STORED && entry.size > OWN_READ) return this.readLong(entry, form);
    const header = await this.window.view(entry.offset, entry.offset + LOCAL_HEADER_SIZE, 'brief');
    const start = dataStartAfter(new DataView(header.buffer, header.byteOffset, header.byteLength), entry, this.file.size);
    if (entry.method === STORED) {
      if (entry.compressedSize !== entry.size) throw new ZipFormatError('stored sizes differ');
      const bytes = await this.window.view(start, start + entry.size, form === 'bytes' ? 'kept' : 'brief');
      if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
      if (form === 'slice') return this.file.slice(start, start + entry.size);
      return form === 'blob' ? new Blob([bytes as Uint8Array<ArrayBuffer>]) : bytes;
    }
    if (entry.method !== DEFLATED) throw new ZipFormatError('unknown method');
    const bytes = await inflateEntry(this.window, start, entry);
    if (crc32Continue(0, bytes) !== entry.crc) throw new ZipFormatError('wrong CRC-32');
    if (form === 'bytes') return bytes;
    const blob = new Blob([bytes as Uint8Array<ArrayBuffer>]);
    release(bytes);
    return blob;
  }

  /** A long stored entry, checked over slices read on their own: a slice of the file, or a Blob grown a slice at a time. */
  private async readLong(entry: ZipEntry, form: 'blob' | 'slice'): Promise<Blob> {
    const start = await entryDataStart(this.file, entry);
    if (entry.compressedSize !== entry.size) throw new ZipFormatError('stored sizes differ');
    const end = start + entry.size;
    let crc = 0;
    let copy = new Blob([]);
    for (let at = start; at < end; at += ZIP_READ_SLICE) {
      const bytes = await sliceBytes(this.file, at, Math.min(end, at + ZIP_READ_SLICE));
      crc = crc32Continue(crc, bytes);
      // The Blob so far is taken as it is, not copied again; only this slice's bytes join it.
      if (form === 'blob') copy = new Blob([copy, bytes as Uint8Array<ArrayBuffer>]);
      release(bytes);
    }
    if (crc !== entry.crc) throw new ZipFormatError('wrong CRC-32');
    return form === 'slice' ? this.file.slice(start, end) : copy;
  }
}
