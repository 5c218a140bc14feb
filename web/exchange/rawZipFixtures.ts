// The tests' own small ZIP writer: every header field is given by the test,
// so sizes, methods and checksums can lie.
import { deflateSync } from 'fflate';
import { crc32 } from './crc32';

export interface RawEntry {
  name: string;
  /** The bytes as they stand in the file (already compressed for method 8). */
  data: Uint8Array;
  method: number;
  crc: number;
  /** The uncompressed size the headers declare. */
  size: number;
  flags?: number;
}

export const storedEntry = (name: string, bytes: Uint8Array): RawEntry => ({
  name,
  data: bytes,
  method: 0,
  crc: crc32([bytes]),
  size: bytes.length,
});

export const deflatedEntry = (name: string, bytes: Uint8Array): RawEntry => ({
  name,
  data: deflateSync(bytes),
  method: 8,
  crc: crc32([bytes]),
  size: bytes.length,
});

function header(size: number, fill: (view: DataView) => void): Uint8Array {
  const bytes = new Uint8Array(size);
  fill(new DataView(bytes.buffer));
  return bytes;
}

const U32_MAX = 0xffffffff;

function setU64(view: DataView, at: number, value: number) {
  view.setUint32(at, value % 0x100000000, true);
  view.setUint32(at + 4, Math.floor(value / 0x100000000), true);
}

/**
 * A ZIP file of the entries, in their order. With `zip64` every size and
 * offset of the directory and its end stands in ZIP64 fields, the 32-bit ones
 * saturated.
 */
export function rawZip(entries: readonly RawEntry[], { zip64 = false } = {}): Blob {
  const encoder = new TextEncoder();
  const parts: Uint8Array[] = [];
  const central: Uint8Array[] = [];
  let offset = 0;
  for (const entry of entries) {
    const name = encoder.encode(entry.name);
    const fields = (view: DataView, at: number) => {
      view.setUint16(at, 20, true);
      view.setUint16(at + 2, entry.flags ?? 0, true);
      view.setUint16(at + 4, entry.method, true);
      view.setUint32(at + 10, entry.crc, true);
      view.setUint32(at + 14, entry.data.length, true);
      view.setUint32(at + 18, entry.size, true);
      view.setUint16(at + 22, name.length, true);
    };
    const local = header(30, (view) => {
      view.setUint32(0, 0x04034b50, true);
      fields(view, 4);
    });
    const extra = header(zip64 ? 28 : 0, (view) => {
      if (!zip64) return;
      view.setUint16(0, 0x0001, true);
      view.setUint16(2, 24, true);
      setU64(view, 4, entry.size);
      setU64(view, 12, entry.data.length);
      setU64(view, 20, offset);
    });
    central.push(
      header(46, (view) => {
        view.setUint32(0, 0x02014b50, true);
        view.setUint16(4, 20, true);
        fields(view, 6);
        view.setUint32(42, offset, true);
        if (!zip64) return;
        view.setUint32(20, U32_MAX, true);
        view.setUint32(24, U32_MAX, true);
        view.setUint32(42, U32_MAX, true);
        view.setUint16(30, extra.length, true);
      }),
      name,
      extra,
    );
    parts.push(local, name, entry.data);
    offset += 30 + name.length + entry.data.length;
  }
  const directorySize = central.reduce((sum, part) => sum + part.length, 0);
  const end = header(22, (view) => {
    view.setUint32(0, 0x06054b50, true);
    view.setUint16(8, zip64 ? 0xffff : entries.length, true);
    view.setUint16(10, zip64 ? 0xffff : entries.length, true);
    view.setUint32(12, zip64 ? U32_MAX : directorySize, true);
    view.setUint32(16, zip64 ? U32_MAX : offset, true);
  });
  if (!zip64) return new Blob([...parts, ...central, end] as BlobPart[]);
  const zip64End = header(56, (view) => {
    view.setUint32(0, 0x06064b50, true);
    setU64(view, 4, 44);
    view.setUint16(12, 45, true);
    view.setUint16(14, 45, true);
    setU64(view, 24, entries.length);
    setU64(view, 32, entries.length);
    setU64(view, 40, directorySize);
    setU64(view, 48, offset);
  });
  const locator = header(20, (view) => {
    view.setUint32(0, 0x07064b50, true);
    setU64(view, 8, offset + directorySize);
    view.setUint32(16, 1, true);
  });
  return new Blob([...parts, ...central, zip64End, locator, end] as BlobPart[]);
}
