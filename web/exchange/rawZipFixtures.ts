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

/** A plain ZIP file of the entries, in their order. */
export function rawZip(entries: readonly RawEntry[]): Blob {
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
    central.push(
      header(46, (view) => {
        view.setUint32(0, 0x02014b50, true);
        view.setUint16(4, 20, true);
        fields(view, 6);
        view.setUint32(42, offset, true);
      }),
      name,
    );
    parts.push(local, name, entry.data);
    offset += 30 + name.length + entry.data.length;
  }
  const directorySize = central.reduce((sum, part) => sum + part.length, 0);
  const end = header(22, (view) => {
    view.setUint32(0, 0x06054b50, true);
    view.setUint16(8, entries.length, true);
    view.setUint16(10, entries.length, true);
    view.setUint32(12, directorySize, true);
    view.setUint32(16, offset, true);
  });
  return new Blob([...parts, ...central, end] as BlobPart[]);
}
