// The CRC-32 of PNG chunks and ZIP entries (polynomial 0xEDB88320, reflected,
// initial value and final xor 0xFFFFFFFF), eight bytes a step from eight
// 256-entry tables built once: table k gives the remainder of a byte followed
// by k zero bytes, so the eight lookups of a step are independent.

let tables: Uint32Array | null = null;

function crcTables(): Uint32Array {
  if (tables) return tables;
  const t = new Uint32Array(8 * 256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  for (let n = 0; n < 256; n += 1) {
    for (let k = 1; k < 8; k += 1) {
      const before = t[(k - 1) * 256 + n];
      t[k * 256 + n] = (before >>> 8) ^ t[before & 0xff];
    }
  }
  tables = t;
  return t;
}

/** The CRC-32 of bytes that follow those whose CRC-32 was `previous` (0 before any byte). */
export function crc32Continue(previous: number, bytes: Uint8Array): number {
  const t = crcTables();
  let c = (previous ^ 0xffffffff) >>> 0;
  const length = bytes.length;
  let i = 0;
  for (const whole = length - (length % 8); i < whole; i += 8) {
    const low = c ^ (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
    c =
      t[7 * 256 + (low & 0xff)] ^
      t[6 * 256 + ((low >>> 8) & 0xff)] ^
      t[5 * 256 + ((low >>> 16) & 0xff)] ^
      t[4 * 256 + (low >>> 24)] ^
      t[3 * 256 + bytes[i + 4]] ^
      t[2 * 256 + bytes[i + 5]] ^
      t[256 + bytes[i + 6]] ^
      t[bytes[i + 7]];
  }
  for (; i < length; i += 1) c = t[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** The unsigned CRC-32 of the parts' bytes taken one after another, as if joined. */
export function crc32(parts: readonly Uint8Array[]): number {
  return parts.reduce(crc32Continue, 0);
}
