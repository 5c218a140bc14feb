// A ZIP file written entry by entry into a Blob, so that no more than one
// slice of a large entry is held in memory at a time: the bytes already
// written are kept only as Blob parts, which the browser may keep on disk.
// The archive export and the PNG export write their ZIP files through it.
//
// The writer keeps to the plain ZIP format: it fails rather than write a size,
// an offset or an entry count past what the format's 32-bit and 16-bit fields
// hold. Stored entries carry their sizes and checksum in a data descriptor
// after the bytes (and again in the central directory), as a streamed writer
// cannot know the checksum before it has seen the bytes.
import { Zip, ZipDeflate, ZipPassThrough } from 'fflate';

/** The largest size or offset a plain ZIP file can name. */
export const ZIP32_LIMIT = 4294967295;

/** The most entries a plain ZIP file can count. */
export const MAX_ZIP_ENTRIES = 65535;

/** The slice in which a Blob entry is read and passed through. */
export const ZIP_READ_SLICE = 8388608;

/** The first and last local times fflate writes into an entry. */
const EARLIEST_ZIP_TIME = new Date(1980, 0, 1).getTime();
const LATEST_ZIP_TIME = new Date(2099, 11, 31, 23, 59, 58).getTime();

/** Bytes collected before they become one Blob part. */
const PART_SIZE = 1048576;

/** The file grew past what a plain ZIP file can describe. */
export class ZipTooLargeError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ZipTooLargeError';
  }
}

export interface ZipWriterOptions {
  /** The largest size or offset allowed; only tests lower it. */
  limit?: number;
  /** The most entries allowed; only tests lower it. */
  maxEntries?: number;
  /** The entries' modification time; now when absent. Kept within the years a ZIP file can hold. */
  mtime?: number;
}

export interface ZipBlobWriter {
  /** Adds an uncompressed entry; a Blob is read slice by slice. Entries are added one after another. */
  addStored(name: string, data: Uint8Array | Blob): Promise<void>;
  /** Adds a deflated entry. */
  addDeflated(name: string, data: Uint8Array, level: 6 | 9): void;
  /** Writes the central directory and returns the file; the writer takes nothing after it. */
  finish(type?: string): Blob;
  /** The bytes written so far. */
  readonly written: number;
}

export function createZipWriter(options: ZipWriterOptions = {}): ZipBlobWriter {
  const limit = options.limit ?? ZIP32_LIMIT;
  const maxEntries = options.maxEntries ?? MAX_ZIP_ENTRIES;
  const mtime = options.mtime;
  const parts: Blob[] = [];
  let pending: Uint8Array[] = [];
  let pendingBytes = 0;
  let written = 0;
  let entries = 0;
  let failure: unknown = null;
  // Set once an entry failed half-way or the file was finished: nothing more may be added.
  let closed = false;

  const flushPending = () => {
    if (pending.length === 0) return;
    parts.push(new Blob(pending as BlobPart[]));
    pending = [];
    pendingBytes = 0;
  };

  const zip = new Zip((error, chunk) => {
    if (error) {
      failure ??= error;
      return;
    }
    written += chunk.length;
    pending.push(chunk);
    pendingBytes += chunk.length;
    if (pendingBytes >= PART_SIZE) flushPending();
  });

  const checkFailure = () => {
    if (failure === null) return;
    closed = true;
    throw failure instanceof Error ? failure : new Error(String(failure));
  };

  const tooLarge = (what: string): never => {
    closed = true;
    throw new ZipTooLargeError(`Plik ZIP byłby za duży (${what}).`);
  };

  /** Checks that an entry of the given size may begin at the current offset. */
  const beginEntry = (size: number) => {
    if (closed) throw new Error('Do pliku ZIP nie można już nic dodać.');
    if (entries + 1 > maxEntries) tooLarge('liczba plików');
    if (written > limit) tooLarge('położenie pliku');
    if (size > limit) tooLarge('rozmiar pliku');
    entries += 1;
  };

  // fflate writes only the years 1980 to 2099: a clock outside them writes the nearest bound.
  const time = Math.min(Math.max(mtime ?? Date.now(), EARLIEST_ZIP_TIME), LATEST_ZIP_TIME);
  const withTime = <F extends ZipPassThrough | ZipDeflate>(file: F): F => {
    file.mtime = time;
    return file;
  };

  return {
    get written() {
      return written;
    },

    async addStored(name, data) {
      const size = data instanceof Blob ? data.size : data.byteLength;
      beginEntry(size);
      const file = withTime(new ZipPassThrough(name));
      zip.add(file);
      checkFailure();
      if (!(data instanceof Blob)) {
        file.push(data, true);
        checkFailure();
        return;
      }
      if (size === 0) file.push(new Uint8Array(0), true);
      try {
        for (let start = 0; start < size; start += ZIP_READ_SLICE) {
          const end = Math.min(size, start + ZIP_READ_SLICE);
          const bytes = new Uint8Array(await data.slice(start, end).arrayBuffer());
          if (bytes.byteLength !== end - start) throw new Error('Odczytano mniej danych, niż zapowiadał plik.');
          file.push(bytes, end === size);
          checkFailure();
        }
      } catch (error) {
        // The entry has begun: the file cannot be finished without its bytes.
        closed = true;
        throw error;
      }
    },

    addDeflated(name, data, level) {
      beginEntry(data.byteLength);
      const start = written;
      const file = withTime(new ZipDeflate(name, { level }));
      zip.add(file);
      checkFailure();
      file.push(data, true);
      checkFailure();
      if (written - start > limit) tooLarge('rozmiar pliku');
    },

    finish(type = 'application/zip') {
      if (closed) throw new Error('Do pliku ZIP nie można już nic dodać.');
      // The central directory's offset is the last 32-bit field that could overflow.
      if (written > limit) tooLarge('położenie spisu plików');
      closed = true;
      zip.end();
      if (failure !== null) throw failure instanceof Error ? failure : new Error(String(failure));
      flushPending();
      return new Blob(parts, { type });
    },
  };
}
