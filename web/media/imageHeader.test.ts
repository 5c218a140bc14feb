import { describe, expect, it } from 'vitest';
import type { ImageMime } from '../model/registryRecords';
import { declaredImageSize, isTooManyPixels } from './imageHeader';
import { gifHeader, jpegHeader, pngHeader, webpHeader } from './imageHeaderFixtures';

const blobOf = (bytes: Uint8Array<ArrayBuffer> | number[]) => new Blob([new Uint8Array(bytes)]);

describe('declaredImageSize', () => {
  it.each<[string, ImageMime, Uint8Array<ArrayBuffer> | number[], { width: number; height: number } | null]>([
    ['a PNG', 'image/png', pngHeader(640, 480), { width: 640, height: 480 }],
    ['a PNG of 2^31 pixels a side', 'image/png', pngHeader(2 ** 31, 1), { width: 2 ** 31, height: 1 }],
    ['a GIF', 'image/gif', gifHeader(65535, 3), { width: 65535, height: 3 }],
    ['an extended WebP', 'image/webp', webpHeader(20000, 16777216), { width: 20000, height: 16777216 }],
    // VP8L: signature 0x2f, then 14 bits of width - 1 and 14 bits of height - 1.
    ['a lossless WebP', 'image/webp', [...new TextEncoder().encode('RIFF\0\0\0\0WEBPVP8L\0\0\0\0'), 0x2f, 0xff, 0x3f, 0x00, 0x00, 0, 0, 0, 0, 0], { width: 16384, height: 1 }],
    // VP8: a frame tag, the start code 9d 01 2a, then 14-bit width and height.
    ['a lossy WebP', 'image/webp', [...new TextEncoder().encode('RIFF\0\0\0\0WEBPVP8 \0\0\0\0'), 0, 0, 0, 0x9d, 0x01, 0x2a, 0x80, 0x02, 0xe0, 0xc1, 0, 0], { width: 640, height: 480 }],
    ['a JPEG', 'image/jpeg', jpegHeader(1024, 768), { width: 1024, height: 768 }],
    ['a JPEG whose frame header lies past 200 KB of other segments', 'image/jpeg', jpegHeader(30000, 30000, 200_000), { width: 30000, height: 30000 }],
    ['text typed as PNG', 'image/png', new TextEncoder().encode('to nie jest obraz, tylko tekst'), null],
    ['a truncated PNG header', 'image/png', pngHeader(20000, 20000).subarray(0, 20), null],
    ['a truncated GIF header', 'image/gif', gifHeader(20000, 20000).subarray(0, 8), null],
    ['a truncated WebP header', 'image/webp', webpHeader(20000, 20000).subarray(0, 26), null],
    ['a JPEG cut inside its segments', 'image/jpeg', jpegHeader(20000, 20000, 1000).subarray(0, 600), null],
    ['a JPEG whose scan comes before any frame header', 'image/jpeg', [0xff, 0xd8, 0xff, 0xda, 0, 2, 0xff, 0xc0, 0, 17, 8, 0x4e, 0x20, 0x4e, 0x20], null],
    ['a JPEG with a segment length below two', 'image/jpeg', [0xff, 0xd8, 0xff, 0xe0, 0, 1, 0xff, 0xc0, 0, 17, 8, 0x4e, 0x20, 0x4e, 0x20], null],
    ['a PNG typed as GIF', 'image/gif', pngHeader(20000, 20000), null],
    ['an empty file', 'image/jpeg', [], null],
  ])('%s', async (_name, mime, bytes, expected) => {
    expect(await declaredImageSize(blobOf(bytes), mime)).toEqual(expected);
  });
});

describe('isTooManyPixels', () => {
  it.each([
    [16384, 16384, false],
    [16385, 16384, true],
    [268435456, 1, false],
    [268435457, 1, true],
    [20000, 20000, true],
  ])('%i × %i: %s', (width, height, expected) => {
    expect(isTooManyPixels({ width, height })).toBe(expected);
  });
});
