import { crc32 } from './crc32';

/**
 * A PNG chunk as three byte arrays: its length and type, its data (the very
 * array given, not copied) and the CRC-32 of type and data, all big-endian.
 */
export function pngChunk(type: string, data: Uint8Array): [Uint8Array, Uint8Array, Uint8Array] {
  if (!/^[A-Za-z]{4}$/.test(type)) throw new RangeError(`A PNG chunk type is four ASCII letters, not "${type}".`);
  const head = new Uint8Array(8);
  const headView = new DataView(head.buffer);
  headView.setUint32(0, data.length);
  for (let i = 0; i < 4; i += 1) head[4 + i] = type.charCodeAt(i);
  const tail = new Uint8Array(4);
  new DataView(tail.buffer).setUint32(0, crc32([head.subarray(4), data]));
  return [head, data, tail];
}
