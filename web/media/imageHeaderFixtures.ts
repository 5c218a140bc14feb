// Picture headers declaring a chosen size, for the tests of the size check:
// only the bytes up to the declared size are real, the rest is filler.
const ascii = (text: string) => [...text].map((char) => char.charCodeAt(0));
const u16be = (n: number) => [(n >> 8) & 0xff, n & 0xff];
const u16le = (n: number) => [n & 0xff, (n >> 8) & 0xff];
const u24le = (n: number) => [n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff];
const u32be = (n: number) => [(n >>> 24) & 0xff, (n >> 16) & 0xff, (n >> 8) & 0xff, n & 0xff];

const FILLER = new Array<number>(32).fill(0);

export function pngHeader(width: number, height: number): Uint8Array<ArrayBuffer> {
  return new Uint8Array([0x89, ...ascii('PNG\r\n\x1a\n'), ...u32be(13), ...ascii('IHDR'), ...u32be(width), ...u32be(height), 1, 0, 0, 0, 0, ...FILLER]);
}

export function gifHeader(width: number, height: number): Uint8Array<ArrayBuffer> {
  return new Uint8Array([...ascii('GIF89a'), ...u16le(width), ...u16le(height), 0, 0, 0, ...FILLER]);
}

/** An extended WebP (VP8X), whose canvas may be up to 2^24 pixels a side. */
export function webpHeader(width: number, height: number): Uint8Array<ArrayBuffer> {
  return new Uint8Array([...ascii('RIFF'), 0, 0, 0, 0, ...ascii('WEBPVP8X'), 10, 0, 0, 0, 0, 0, 0, 0, ...u24le(width - 1), ...u24le(height - 1), ...FILLER]);
}

/** A JPEG with `appBytes` bytes of application segments (a thumbnail, say) before its frame header. */
export function jpegHeader(width: number, height: number, appBytes = 14): Uint8Array<ArrayBuffer> {
  const segments: number[] = [];
  for (let left = appBytes; left > 0; ) {
    const size = Math.min(left, 65533);
    segments.push(0xff, 0xe1, ...u16be(size + 2), ...new Array<number>(size).fill(0x2a));
    left -= size;
  }
  return new Uint8Array([0xff, 0xd8, ...segments, 0xff, 0xff, 0xc2, ...u16be(17), 8, ...u16be(height), ...u16be(width), 3, ...FILLER]);
}
