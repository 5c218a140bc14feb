import { unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { checkWithZipTools, localHeaderFlags } from './zipFixtures';
import { createZipWriter, MAX_ZIP_ENTRIES, ZIP32_LIMIT, ZIP_READ_SLICE, ZipTooLargeError } from './zipWriter';

const bytesOf = async (blob: Blob) => new Uint8Array(await blob.arrayBuffer());

/** Equal bytes, compared without the element-wise diff a failure of toEqual would print for megabytes. */
const same = (a: Uint8Array | undefined, b: Uint8Array) => a !== undefined && Buffer.from(a).equals(Buffer.from(b));

function pattern(length: number, seed = 7): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(length);
  for (let index = 0; index < length; index += 1) bytes[index] = (index * 31 + seed) & 0xff;
  return bytes;
}

/** A Blob that records the slices read from it and can fail at one of them. */
class WatchedBlob extends Blob {
  readonly reads: [number, number][] = [];
  failAt: number | null = null;

  slice(start = 0, end = this.size): Blob {
    this.reads.push([start, end]);
    if (this.failAt !== null && this.reads.length === this.failAt) {
      return { arrayBuffer: () => Promise.reject(new Error('odczyt przerwany')) } as unknown as Blob;
    }
    return super.slice(start, end);
  }
}

/** A Blob that claims a size it never has; reading it is a fault of the test. */
class ClaimedSize extends Blob {
  constructor(private readonly claimed: number) {
    super([]);
  }
  get size() {
    return this.claimed;
  }
  slice(): Blob {
    throw new Error('the writer read an entry it should have refused');
  }
}

describe('createZipWriter', () => {
  it('writes stored and deflated entries in the order added, readable by unzip and fflate', async () => {
    const writer = createZipWriter();
    const recording = pattern(ZIP_READ_SLICE * 2 + 1234);
    const image = pattern(5000, 3);
    const manifest = new TextEncoder().encode(JSON.stringify({ format: 'quovrant', tekst: 'zażółć'.repeat(200) }));
    await writer.addStored('media/r.mp4', new Blob([recording]));
    await writer.addStored('images/i.png', image);
    writer.addDeflated('manifest.json', manifest, 6);
    const zip = await bytesOf(writer.finish());

    expect(zip.length).toBe(writer.written);
    const tools = checkWithZipTools(zip);
    expect(tools.test).toContain('No errors detected');
    expect(tools.entries).toEqual([
      { method: 'stor', name: 'media/r.mp4' },
      { method: 'stor', name: 'images/i.png' },
      { method: 'defN', name: 'manifest.json' },
    ]);
    const entries = unzipSync(zip);
    expect(Object.keys(entries)).toEqual(['media/r.mp4', 'images/i.png', 'manifest.json']);
    expect(same(entries['media/r.mp4'], recording)).toBe(true);
    expect(entries['images/i.png']).toEqual(image);
    expect(entries['manifest.json']).toEqual(manifest);
    // Sizes follow the bytes in a data descriptor (flag bit 3).
    for (const header of localHeaderFlags(zip)) expect(header.flags & 8).toBe(8);
  });

  it.each([
    ['before 1980', 0],
    ['after 2099', Date.UTC(2200, 0, 1)],
  ])('writes a readable file with a clock %s', async (_, mtime) => {
    const writer = createZipWriter({ mtime });
    await writer.addStored('images/i.png', pattern(10));
    writer.addDeflated('manifest.json', pattern(10), 6);
    const zip = await bytesOf(writer.finish());
    expect(Object.keys(unzipSync(zip))).toEqual(['images/i.png', 'manifest.json']);
  });

  it('reads a Blob entry in slices of at most ZIP_READ_SLICE bytes, one after another', async () => {
    const source = pattern(ZIP_READ_SLICE * 2 + 10);
    const blob = new WatchedBlob([source]);
    const writer = createZipWriter();
    await writer.addStored('media/a.webm', blob);
    expect(blob.reads).toEqual([
      [0, ZIP_READ_SLICE],
      [ZIP_READ_SLICE, ZIP_READ_SLICE * 2],
      [ZIP_READ_SLICE * 2, ZIP_READ_SLICE * 2 + 10],
    ]);
    expect(same(unzipSync(await bytesOf(writer.finish()))['media/a.webm'], source)).toBe(true);
  });

  it('writes empty entries and an empty file', async () => {
    const writer = createZipWriter();
    await writer.addStored('media/pusty.wav', new Blob([]));
    await writer.addStored('images/pusty.png', new Uint8Array(0));
    const zip = await bytesOf(writer.finish());
    expect(checkWithZipTools(zip).test).toContain('No errors detected');
    expect(unzipSync(zip)).toEqual({ 'media/pusty.wav': new Uint8Array(0), 'images/pusty.png': new Uint8Array(0) });
    // unzip warns about a file without entries; fflate reads it.
    expect(unzipSync(await bytesOf(createZipWriter().finish()))).toEqual({});
  });

  it('fails the entry and the file when a slice cannot be read after the entry began', async () => {
    const blob = new WatchedBlob([pattern(ZIP_READ_SLICE + 5)]);
    blob.failAt = 2;
    const writer = createZipWriter();
    await expect(writer.addStored('media/r.mp4', blob)).rejects.toThrow('odczyt przerwany');
    expect(() => writer.finish()).toThrow();
    await expect(writer.addStored('images/i.png', new Uint8Array(1))).rejects.toThrow();
  });

  it('stops at the plain format limit of 4294967295 by default', async () => {
    expect(ZIP32_LIMIT).toBe(4294967295);
    const writer = createZipWriter();
    await expect(writer.addStored('media/duzy.mp4', new ClaimedSize(4294967296))).rejects.toBeInstanceOf(ZipTooLargeError);
  });

  // The limit scaled down, so that the offsets can be passed with small entries.
  it.each([
    {
      what: 'an entry larger than the limit, before any byte is read',
      steps: async (writer: ReturnType<typeof createZipWriter>) => {
        await writer.addStored('media/a.mp4', new ClaimedSize(1001));
      },
    },
    {
      what: 'an entry whose local header would begin past the limit',
      steps: async (writer: ReturnType<typeof createZipWriter>) => {
        await writer.addStored('media/a.mp4', pattern(990));
        await writer.addStored('images/b.png', pattern(1));
      },
    },
    {
      what: 'a central directory that would begin past the limit',
      steps: async (writer: ReturnType<typeof createZipWriter>) => {
        await writer.addStored('media/a.mp4', pattern(960));
        writer.finish();
      },
    },
  ])('refuses $what', async ({ steps }) => {
    const writer = createZipWriter({ limit: 1000 });
    await expect(steps(writer)).rejects.toBeInstanceOf(ZipTooLargeError);
    expect(() => writer.finish()).toThrow();
  });

  it('keeps a file that ends exactly at what the limit allows', async () => {
    // 30 + 11 name bytes + 100 data bytes + 16 descriptor bytes: the directory begins at 157.
    const writer = createZipWriter({ limit: 157 });
    await writer.addStored('media/a.mp4', pattern(100));
    const zip = await bytesOf(writer.finish());
    expect(unzipSync(zip)['media/a.mp4']).toEqual(pattern(100));
    const over = createZipWriter({ limit: 156 });
    await over.addStored('media/a.mp4', pattern(100));
    expect(() => over.finish()).toThrow(ZipTooLargeError);
  });

  // The plain format counts MAX_ZIP_ENTRIES; writing 65,535 entries took over
  // two minutes on a busy machine, so the count is lowered as the size is.
  it('refuses more entries than the plain format counts', async () => {
    const writer = createZipWriter({ maxEntries: 3 });
    const empty = new Uint8Array(0);
    for (let index = 0; index < 3; index += 1) await writer.addStored(`images/${index}.png`, empty);
    await expect(writer.addStored('images/jeszcze.png', empty)).rejects.toBeInstanceOf(ZipTooLargeError);
    expect(MAX_ZIP_ENTRIES).toBe(0xffff);
  });
});
