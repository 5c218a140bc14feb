// The central directory of a ZIP file, read through slices of the file so
// that no entry's bytes are touched. ZIP64 sizes and offsets are accepted.

/** A ZIP file whose structure cannot be read. */
export class ZipFormatError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ZipFormatError';
  }
}

export interface ZipEntry {
  name: string;
  /** 0 stored, 8 deflated; anything else is unknown. */
  method: number;
  flags: number;
  crc: number;
  compressedSize: number;
  /** The uncompressed size the directory declares. */
  size: number;
  /** Where the entry's local header starts. */
  offset: number;
}

const END_SIGNATURE = 0x06054b50;
const ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
const ZIP64_END_SIGNATURE = 0x06064b50;
const ENTRY_SIGNATURE = 0x02014b50;
const END_SIZE = 22;
const MAX_COMMENT = 65535;
const ENTRY_HEADER_SIZE = 46;
const ZIP64_EXTRA = 0x0001;
const U32_MAX = 0xffffffff;
const U16_MAX = 0xffff;

async function bytesAt(file: Blob, start: number, length: number): Promise<DataView> {
  if (start < 0 || length < 0 || start + length > file.size) throw new ZipFormatError('outside the file');
  return new DataView(await file.slice(start, start + length).arrayBuffer());
}

/** A little-endian 64-bit value that must stay within exact numbers. */
function u64(view: DataView, at: number): number {
  const value = view.getUint32(at, true) + view.getUint32(at + 4, true) * 0x100000000;
  if (!Number.isSafeInteger(value)) throw new ZipFormatError('size too large');
  return value;
}

interface DirectoryPlace {
  count: number;
  size: number;
  offset: number;
}

async function directoryPlace(file: Blob): Promise<DirectoryPlace> {
  const tailLength = Math.min(file.size, END_SIZE + MAX_COMMENT);
  const tailStart = file.size - tailLength;
  const tail = await bytesAt(file, tailStart, tailLength);
  let at = tailLength - END_SIZE;
  while (at >= 0 && tail.getUint32(at, true) !== END_SIGNATURE) at -= 1;
  if (at < 0) throw new ZipFormatError('no end of directory');
  const place = { count: tail.getUint16(at + 10, true), size: tail.getUint32(at + 12, true), offset: tail.getUint32(at + 16, true) };
  if (place.count !== U16_MAX && place.size !== U32_MAX && place.offset !== U32_MAX) return place;
  // A plain file may hold exactly 65535 entries; only a ZIP64 locator makes these values stand for more.
  const locatorAt = tailStart + at - 20;
  if (locatorAt < 0) return place;
  const locator = await bytesAt(file, locatorAt, 20);
  if (locator.getUint32(0, true) !== ZIP64_LOCATOR_SIGNATURE) return place;
  const end = await bytesAt(file, u64(locator, 8), 56);
  if (end.getUint32(0, true) !== ZIP64_END_SIGNATURE) throw new ZipFormatError('no ZIP64 end of directory');
  return { count: u64(end, 32), size: u64(end, 40), offset: u64(end, 48) };
}

/** The sizes and offset an entry's ZIP64 extra field holds in place of the 32-bit ones. */
function withZip64Fields(entry: ZipEntry, view: DataView, extraStart: number, extraEnd: number): ZipEntry {
  for (let at = extraStart; at + 4 <= extraEnd; ) {
    const id = view.getUint16(at, true);
    const length = view.getUint16(at + 2, true);
    if (at + 4 + length > extraEnd) throw new ZipFormatError('extra field past its entry');
    if (id === ZIP64_EXTRA) {
      const next = { ...entry };
      let field = at + 4;
      const take = () => {
        if (field + 8 > at + 4 + length) throw new ZipFormatError('short ZIP64 field');
        const value = u64(view, field);
        field += 8;
        return value;
      };
      if (entry.size === U32_MAX) next.size = take();
      if (entry.compressedSize === U32_MAX) next.compressedSize = take();
      if (entry.offset === U32_MAX) next.offset = take();
      return next;
    }
    at += 4 + length;
  }
  return entry;
}

/** The directory is read in windows of this size, never whole: a hostile file may declare it gigabytes long. */
const DIRECTORY_WINDOW = 1048576;

/** A part of the file read forward through windows. */
class WindowReader {
  private window: DataView = new DataView(new ArrayBuffer(0));
  private windowStart = 0;

  constructor(
    private readonly file: Blob,
    private readonly end: number,
  ) {}

  /** The bytes at..at+length as a view whose offset 0 is `at`. */
  async view(at: number, length: number): Promise<DataView> {
    if (at + length > this.end) throw new ZipFormatError('directory entry past the directory');
    if (at < this.windowStart || at + length > this.windowStart + this.window.byteLength) {
      const windowLength = Math.min(this.end - at, Math.max(DIRECTORY_WINDOW, length));
      this.window = await bytesAt(this.file, at, windowLength);
      this.windowStart = at;
    }
    return new DataView(this.window.buffer, this.window.byteOffset + at - this.windowStart, length);
  }
}

export interface ZipDirectory {
  /** The entries whose names are wanted, in the directory's order. */
  entries: ZipEntry[];
  /** Where the directory starts: the entries' bytes lie before it. */
  start: number;
}

/** The entries the central directory lists whose names are wanted, and where it starts. */
export async function readZipDirectory(file: Blob, isWanted: (name: string) => boolean): Promise<ZipDirectory> {
  const place = await directoryPlace(file);
  if (place.offset + place.size > file.size) throw new ZipFormatError('directory outside the file');
  const reader = new WindowReader(file, place.offset + place.size);
  const decoder = new TextDecoder();
  const entries: ZipEntry[] = [];
  let at = place.offset;
  for (let n = 0; n < place.count; n += 1) {
    const head = await reader.view(at, ENTRY_HEADER_SIZE);
    if (head.getUint32(0, true) !== ENTRY_SIGNATURE) throw new ZipFormatError('broken directory entry');
    const nameLength = head.getUint16(28, true);
    const extraLength = head.getUint16(30, true);
    const length = ENTRY_HEADER_SIZE + nameLength + extraLength + head.getUint16(32, true);
    const view = await reader.view(at, length);
    at += length;
    const name = decoder.decode(new Uint8Array(view.buffer, view.byteOffset + ENTRY_HEADER_SIZE, nameLength));
    if (!isWanted(name)) continue;
    const entry: ZipEntry = {
      name,
      flags: view.getUint16(8, true),
      method: view.getUint16(10, true),
      crc: view.getUint32(16, true),
      compressedSize: view.getUint32(20, true),
      size: view.getUint32(24, true),
      offset: view.getUint32(42, true),
    };
    const extraStart = ENTRY_HEADER_SIZE + nameLength;
    entries.push(withZip64Fields(entry, view, extraStart, extraStart + extraLength));
  }
  return { entries, start: place.offset };
}

/** The bytes of an entry's local header before its name. */
export const LOCAL_HEADER_SIZE = 30;

/**
 * Where the entry's bytes start, from the first bytes of its local header,
 * whose name and extra field may differ from the directory's.
 */
export function dataStartAfter(header: DataView, entry: ZipEntry, fileSize: number): number {
  if (header.getUint32(0, true) !== 0x04034b50) throw new ZipFormatError('no local header');
  const start = entry.offset + LOCAL_HEADER_SIZE + header.getUint16(26, true) + header.getUint16(28, true);
  if (start + entry.compressedSize > fileSize) throw new ZipFormatError('entry past the end of the file');
  return start;
}

/** Where the entry's bytes start: after its local header. */
export async function entryDataStart(file: Blob, entry: ZipEntry): Promise<number> {
  return dataStartAfter(await bytesAt(file, entry.offset, LOCAL_HEADER_SIZE), entry, file.size);
}
