import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { crc32, crc32Continue } from './crc32';

const ascii = (text: string) => new TextEncoder().encode(text);

describe('crc32', () => {
  it.each([
    ['nothing', [], 0],
    ['an empty part', [new Uint8Array(0)], 0],
    ['one zero byte', [new Uint8Array([0])], 0xd202ef8d],
    ['the check string 123456789', [ascii('123456789')], 0xcbf43926],
    ['a sentence', [ascii('The quick brown fox jumps over the lazy dog')], 0x414fa339],
    ['the end chunk of every PNG', [ascii('IEND')], 0xae426082],
    ['a 1 × 1 RGBA header chunk', [ascii('IHDR'), new Uint8Array([0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0])], 0x1f15c489],
    ['256 bytes 0xff', [new Uint8Array(256).fill(0xff)], 0xfea8a821],
  ])('gives the standard value for %s', (_name, parts, expected) => {
    expect(crc32(parts)).toBe(expected);
  });

  it('is unsigned whatever the top bit', () => {
    const value = crc32([ascii('123456789')]);
    expect(value).toBeGreaterThan(0x7fffffff);
    expect(Number.isInteger(value)).toBe(true);
  });

  it('gives the same value however the bytes are split into parts', () => {
    fc.assert(
      fc.property(fc.uint8Array({ maxLength: 300 }), fc.array(fc.nat(300), { maxLength: 5 }), (bytes, cuts) => {
        const points = [...new Set(cuts.map((cut) => cut % (bytes.length + 1)))].sort((a, b) => a - b);
        const parts: Uint8Array[] = [];
        let from = 0;
        for (const point of [...points, bytes.length]) {
          parts.push(bytes.subarray(from, point));
          from = point;
        }
        expect(crc32(parts)).toBe(crc32([bytes]));
      }),
    );
  });

  it('agrees with the CRC-32 worked out bit by bit, at every length and offset', () => {
    const bitByBit = (bytes: Uint8Array) => {
      let c = 0xffffffff;
      for (const byte of bytes) {
        c ^= byte;
        for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      }
      return (c ^ 0xffffffff) >>> 0;
    };
    fc.assert(
      fc.property(fc.uint8Array({ maxLength: 100 }), fc.nat(7), (bytes, skip) => {
        const part = bytes.subarray(Math.min(skip, bytes.length));
        expect(crc32Continue(0, part)).toBe(bitByBit(part));
      }),
    );
  });

  it('reads only the bytes a part views, not the rest of its buffer', () => {
    const buffer = ascii('xx123456789yy');
    expect(crc32([buffer.subarray(2, 11)])).toBe(0xcbf43926);
  });

  it('continues a value over later bytes as if they were joined', () => {
    const first = crc32Continue(0, ascii('1234'));
    expect(crc32Continue(first, ascii('56789'))).toBe(0xcbf43926);
    expect(crc32([ascii('12'), ascii('345'), ascii('6789')])).toBe(0xcbf43926);
  });
});
