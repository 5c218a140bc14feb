import { describe, expect, it, vi } from 'vitest';
import { encodePng, type PngRows } from './encodePng';
import { ExportCancelled } from './exportCancelled';
import { pngChunk } from './pngChunk';
import { blobBytes, firstDifference, pngcheck, readPng, unfilteredPixels } from './pngFixtures';

/** Rows of a picture whose every byte follows from its place, so any misplaced byte shows. */
function gradient(width: number, height: number): Uint8Array {
  const pixels = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 4;
      pixels[i] = x & 0xff;
      pixels[i + 1] = y & 0xff;
      pixels[i + 2] = (x >> 8) * 16 + (y >> 8);
      pixels[i + 3] = (x * 7 + y * 13) & 0xff;
    }
  }
  return pixels;
}

function rowsOf(pixels: Uint8Array, width: number): PngRows {
  return (y, count) => Promise.resolve(pixels.slice(y * width * 4, (y + count) * width * 4));
}

describe('pngChunk', () => {
  it('writes the length and type, keeps the data array and ends with the CRC of type and data', () => {
    const data = new Uint8Array([1, 2, 3]);
    const [head, body, tail] = pngChunk('tEXt', data);
    expect([...head]).toEqual([0, 0, 0, 3, 0x74, 0x45, 0x58, 0x74]);
    expect(body).toBe(data);
    const [, , iend] = pngChunk('IEND', new Uint8Array(0));
    expect([...iend]).toEqual([0xae, 0x42, 0x60, 0x82]);
    expect(tail.length).toBe(4);
  });

  it.each(['IDA', 'IDATA', 'ID1T', 'IDÄT'])('refuses the type "%s"', (type) => {
    expect(() => pngChunk(type, new Uint8Array(0))).toThrow(RangeError);
  });
});

describe('encodePng', () => {
  it('writes a 1 × 1 image as signature, IHDR 1 1 8 6 0 0 0, IDATs inflating to five zero bytes, IEND', async () => {
    const blob = await encodePng(1, 1, () => Promise.resolve(new Uint8Array(4)));
    expect(blob.type).toBe('image/png');
    const bytes = await blobBytes(blob);
    const png = readPng(bytes);
    expect(png.header).toEqual([1, 1, 8, 6, 0, 0, 0]);
    expect([...png.filtered]).toEqual([0, 0, 0, 0, 0]);
    expect(png.chunks.at(-1)).toEqual({ type: 'IEND', data: new Uint8Array(0) });
    await expect(pngcheck(bytes)).resolves.toMatch(/No errors detected/);
  });

  it('gives back every pixel of a 1000 × 1025 gradient, each row after a filter byte 0', async () => {
    const pixels = gradient(1000, 1025);
    const bytes = await blobBytes(await encodePng(1000, 1025, rowsOf(pixels, 1000)));
    const png = readPng(bytes);
    expect(png.header).toEqual([1000, 1025, 8, 6, 0, 0, 0]);
    expect(png.filtered.length).toBe(1025 * 4001);
    expect(firstDifference(unfilteredPixels(png), pixels)).toBe(-1);
    await expect(pngcheck(bytes)).resolves.toMatch(/No errors detected/);
  });

  it('asks for the rows band by band and gives the same image whatever the band', async () => {
    const width = 37;
    const height = 20;
    const pixels = gradient(width, height);
    const inflated: Uint8Array[] = [];
    for (const bandRows of [1, 7, 512]) {
      const rows = vi.fn(rowsOf(pixels, width));
      const progress: Array<[number, number]> = [];
      const blob = await encodePng(width, height, rows, { bandRows, onProgress: (done, all) => progress.push([done, all]) });
      const bands = Math.ceil(height / bandRows);
      expect(rows.mock.calls).toEqual(
        Array.from({ length: bands }, (_, b) => [b * bandRows, Math.min(bandRows, height - b * bandRows)]),
      );
      expect(progress).toEqual(Array.from({ length: bands }, (_, b) => [b + 1, bands]));
      inflated.push(readPng(await blobBytes(blob)).filtered);
    }
    expect(firstDifference(inflated[1], inflated[0])).toBe(-1);
    expect(firstDifference(inflated[2], inflated[0])).toBe(-1);
  });

  it('writes rows wider than the compressor is fed at a time (16400 pixels) whole', async () => {
    const pixels = gradient(16400, 3);
    const bytes = await blobBytes(await encodePng(16400, 3, rowsOf(pixels, 16400), { bandRows: 2 }));
    expect(firstDifference(unfilteredPixels(readPng(bytes)), pixels)).toBe(-1);
    await expect(pngcheck(bytes)).resolves.toMatch(/No errors detected/);
  });

  it('splits a large image into several IDATs, none empty', async () => {
    // Noise does not compress, so the stream comes out in many blocks.
    const pixels = new Uint8Array(300 * 300 * 4);
    let seed = 1;
    for (let i = 0; i < pixels.length; i += 1) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      pixels[i] = seed >>> 24;
    }
    const png = readPng(await blobBytes(await encodePng(300, 300, rowsOf(pixels, 300))));
    const idats = png.chunks.filter((chunk) => chunk.type === 'IDAT');
    expect(idats.length).toBeGreaterThan(1);
    expect(idats.every((chunk) => chunk.data.length > 0)).toBe(true);
    expect(firstDifference(unfilteredPixels(png), pixels)).toBe(-1);
  });

  it('stops with ExportCancelled when aborted while a band is read, asking for nothing more', async () => {
    const controller = new AbortController();
    const rows = vi.fn((y: number, count: number) => {
      if (y === 2) controller.abort();
      return Promise.resolve(new Uint8Array(count * 4 * 4));
    });
    const onProgress = vi.fn();
    await expect(encodePng(4, 6, rows, { bandRows: 2, signal: controller.signal, onProgress })).rejects.toBeInstanceOf(ExportCancelled);
    expect(rows).toHaveBeenCalledTimes(2);
    expect(onProgress.mock.calls).toEqual([[1, 3]]);
  });

  it('asks for no row when aborted before it starts', async () => {
    const controller = new AbortController();
    controller.abort();
    const rows = vi.fn(() => Promise.resolve(new Uint8Array(4)));
    const failure = encodePng(1, 1, rows, { signal: controller.signal });
    await expect(failure).rejects.toThrow('Anulowano eksport.');
    await expect(failure).rejects.toHaveProperty('name', 'ExportCancelled');
    expect(rows).not.toHaveBeenCalled();
  });

  it('fails when the rows come back short or long', async () => {
    await expect(encodePng(2, 2, () => Promise.resolve(new Uint8Array(8)))).rejects.toThrow('Rows 0..1 came as 8 bytes, not 16.');
    await expect(encodePng(2, 1, () => Promise.resolve(new Uint8Array(9)))).rejects.toThrow(RangeError);
  });

  it.each([
    [0, 1],
    [1, 0],
    [1.5, 1],
    [Number.NaN, 1],
    [1, 2 ** 31],
  ])('refuses a %d × %d image before asking for rows', async (width, height) => {
    const rows = vi.fn(() => Promise.resolve(new Uint8Array(0)));
    await expect(encodePng(width, height, rows)).rejects.toThrow(RangeError);
    expect(rows).not.toHaveBeenCalled();
  });
});
