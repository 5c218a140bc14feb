// A ZIP archive of stored (uncompressed) entries written straight to a file,
// so that an entry of hundreds of megabytes is never held in memory whole:
// its bytes come in chunks and its CRC is filled in once they are written.
import { closeSync, openSync, writeSync } from 'node:fs';
import { crc32 } from 'node:zlib';

const LOCAL = 0x04034b50;
const CENTRAL = 0x02014b50;
const END = 0x06054b50;

/**
 * Writes the archive at `path`. Each entry is `{ name, bytes }`, or
 * `{ name, size, chunks }` where `chunks()` yields Buffers adding up to `size`.
 */
export function writeStoredZip(path, entries) {
  const fd = openSync(path, 'w');
  const central = [];
  let at = 0;
  const put = (buffer, position) => {
    writeSync(fd, buffer, 0, buffer.length, position);
    if (position === undefined) at += buffer.length;
  };
  try {
    for (const entry of entries) {
      const name = Buffer.from(entry.name, 'utf8');
      const size = entry.bytes ? entry.bytes.length : entry.size;
      const offset = at;
      const local = Buffer.alloc(30);
      local.writeUInt32LE(LOCAL, 0);
      local.writeUInt16LE(20, 4);
      local.writeUInt32LE(size, 18);
      local.writeUInt32LE(size, 22);
      local.writeUInt16LE(name.length, 26);
      put(local);
      put(name);
      let crc = 0;
      let written = 0;
      for (const chunk of entry.bytes ? [entry.bytes] : entry.chunks()) {
        crc = crc32(chunk, crc);
        written += chunk.length;
        put(chunk);
      }
      if (written !== size) throw new Error(`${entry.name}: ${written} bytes written, ${size} declared`);
      const crcBytes = Buffer.alloc(4);
      crcBytes.writeUInt32LE(crc >>> 0, 0);
      put(crcBytes, offset + 14);
      const record = Buffer.alloc(46);
      record.writeUInt32LE(CENTRAL, 0);
      record.writeUInt16LE(20, 4);
      record.writeUInt16LE(20, 6);
      record.writeUInt32LE(crc >>> 0, 16);
      record.writeUInt32LE(size, 20);
      record.writeUInt32LE(size, 24);
      record.writeUInt16LE(name.length, 28);
      record.writeUInt32LE(offset, 42);
      central.push(record, name);
    }
    const directory = Buffer.concat(central);
    const start = at;
    put(directory);
    const end = Buffer.alloc(22);
    end.writeUInt32LE(END, 0);
    end.writeUInt16LE(entries.length, 8);
    end.writeUInt16LE(entries.length, 10);
    end.writeUInt32LE(directory.length, 12);
    end.writeUInt32LE(start, 16);
    put(end);
  } finally {
    closeSync(fd);
  }
}
