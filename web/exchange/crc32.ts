// The CRC-32 of PNG chunks and ZIP entries (polynomial 0xEDB88320, reflected,
// initial value and final xor 0xFFFFFFFF), from a 256-entry table built once.

let table: Uint32Array | null = null;

function crcTable(): Uint32Array {
  if (table) return table;
  table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}

/** The CRC-32 of bytes that follow those whose CRC-32 was `previous` (0 before any byte). */
export function crc32Continue(previous: number, bytes: Uint8Array): number {
  const t = crcTable();
  let c = (previous ^ 0xffffffff) >>> 0;
  for (let i = 0; i < bytes.length; i += 1) c = t[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** The unsigned CRC-32 of the parts' bytes taken one after another, as if joined. */
export function crc32(parts: readonly Uint8Array[]): number {
  return parts.reduce(crc32Continue, 0);
}
