import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { validManifest, withValue, type Json } from './archiveFixtures';
import { DAMAGED_ARCHIVE_MESSAGE, ImportError, NOT_AN_ARCHIVE_MESSAGE, TOO_LARGE_MESSAGE } from './importError';
import { deflatedEntry, rawZip, storedEntry, type RawEntry } from './rawZipFixtures';
import { readArchive } from './readArchive';
import { ZIP_READ_SLICE } from './zipWriter';

const MIB = 1048576;
const encode = (value: unknown) => new TextEncoder().encode(typeof value === 'string' ? value : JSON.stringify(value));
const IMAGE = new Uint8Array([137, 80, 78, 71, 1, 2, 3, 4, 5]);
const MEDIA = new Uint8Array([73, 68, 51, 9, 8, 7]);

const manifestEntry = (manifest: Json = validManifest()) => deflatedEntry('manifest.json', encode(manifest));
const imageEntry = () => storedEntry('images/img1.png', IMAGE);
const mediaEntry = () => storedEntry('media/md1.mp3', MEDIA);
const goodEntries = (): RawEntry[] => [mediaEntry(), imageEntry(), manifestEntry()];

async function bytesOf(value: Uint8Array | Blob | undefined): Promise<Uint8Array | undefined> {
  return value instanceof Blob ? new Uint8Array(await value.arrayBuffer()) : value;
}

/** The parts of the file whose bytes are read, as [start, end]: a slice that is never read costs nothing. */
function recordReads(file: Blob): [number, number][] {
  const reads: [number, number][] = [];
  const slice = file.slice.bind(file);
  file.slice = (start?: number, end?: number, type?: string) => {
    const part = slice(start, end, type);
    const read = part.arrayBuffer.bind(part);
    part.arrayBuffer = () => {
      reads.push([start ?? 0, end ?? file.size]);
      return read();
    };
    return part;
  };
  return reads;
}

async function failure(file: Blob): Promise<string> {
  try {
    await readArchive(file);
  } catch (error) {
    expect(error).toBeInstanceOf(ImportError);
    return (error as Error).message;
  }
  throw new Error('the archive was read');
}

/** Deflated data that no inflater accepts: reading it at all would fail otherwise. */
const notDeflate = new Uint8Array([0xff, 0xff, 0xff, 0xff]);
const lyingEntry = (name: string, size: number): RawEntry => ({ name, data: notDeflate, method: 8, crc: 0, size });

/** An image declared at 1000 bytes whose data holds `real` bytes, with the CRC-32 of those. */
function imageOfLength(real: number): RawEntry {
  const bytes = new Uint8Array(real).map((_, i) => i % 251);
  return { ...deflatedEntry('images/img1.png', bytes), size: 1000 };
}

describe('readArchive', () => {
  it('takes the manifest, the images and the recordings, each stored image and recording as a Blob', async () => {
    const contents = await readArchive(rawZip([...goodEntries(), storedEntry('inne/plik.txt', encode('x'))]));
    expect(contents.manifest.data.cases[0].id).toBe('c1');
    expect(contents.preEvents).toBe(false);
    expect([...contents.files.keys()].sort()).toEqual(['images/img1.png', 'manifest.json', 'media/md1.mp3']);
    const image = contents.files.get('images/img1.png');
    expect(image).toBeInstanceOf(Blob);
    expect(await bytesOf(image)).toEqual(IMAGE);
    const media = contents.files.get('media/md1.mp3');
    expect(media).toBeInstanceOf(Blob);
    expect(await bytesOf(media)).toEqual(MEDIA);
  });

  it.each([
    ['without events', undefined, true],
    ['with an empty list of events', [], false],
  ])('tells a manifest %s', async (_name, events, preEvents) => {
    const manifest = withValue(validManifest(), ['data', 'events'], events as Json | undefined);
    const contents = await readArchive(rawZip([mediaEntry(), imageEntry(), manifestEntry(manifest)]));
    expect(contents.preEvents).toBe(preEvents);
  });

  it('reads an image that inflates to exactly its declared 1000 bytes', async () => {
    const manifest = withValue(validManifest(), ['data', 'media'], []);
    const contents = await readArchive(rawZip([imageOfLength(1000), manifestEntry(manifest)]));
    expect(await bytesOf(contents.files.get('images/img1.png'))).toEqual(new Uint8Array(1000).map((_, i) => i % 251));
  });

  it('reads a plain ZIP file of exactly 65535 entries, whose count fills its field, a window of its directory at a time', async () => {
    const empty = new Uint8Array(0);
    const others = Array.from({ length: 65532 }, (_, n) => storedEntry(`inne/${n}`, empty));
    const file = rawZip([...others, ...goodEntries()]);
    let longestRead = 0;
    const slice = file.slice.bind(file);
    file.slice = (start?: number, end?: number) => {
      longestRead = Math.max(longestRead, (end ?? file.size) - (start ?? 0));
      return slice(start, end);
    };
    const contents = await readArchive(file);
    expect(contents.files.size).toBe(3);
    // The directory of some 3.5 MiB is read a window at a time, never whole.
    expect(longestRead).toBeLessThanOrEqual(MIB);
  });

  it('reads the same contents when every size, offset and count stands in ZIP64 fields', async () => {
    const plainZip = await readArchive(rawZip(goodEntries()));
    const zip64 = await readArchive(rawZip(goodEntries(), { zip64: true }));
    expect(zip64.manifest).toEqual(plainZip.manifest);
    expect(await bytesOf(zip64.files.get('images/img1.png'))).toEqual(IMAGE);
    expect(await bytesOf(zip64.files.get('media/md1.mp3'))).toEqual(MEDIA);
  });

  it('holds an entry to the size its ZIP64 field declares', async () => {
    const lying = { ...imageEntry(), size: IMAGE.length + 1 };
    expect(await failure(rawZip([mediaEntry(), lying, manifestEntry()], { zip64: true }))).toBe(NOT_AN_ARCHIVE_MESSAGE);
  });

  it('reads neighbouring images together, never reading ahead into a recording', async () => {
    const images = (from: number) =>
      Array.from({ length: 40 }, (_, n) => storedEntry(`images/zdjecie-${from + n}.png`, new Uint8Array(1000).fill(from + n)));
    const recording = storedEntry('media/md1.mp3', new Uint8Array(64 * 1024).fill(7));
    const entries = [...images(0), imageEntry(), recording, ...images(40), manifestEntry()];
    const file = rawZip(entries);
    // The recording's local header starts after everything before it.
    const recordingAt = entries.slice(0, 41).reduce((at, entry) => at + 30 + encode(entry.name).length + entry.data.length, 0);
    const reads = recordReads(file);
    const contents = await readArchive(file);
    const readsOfReading = [...reads];
    expect(await bytesOf(contents.files.get('images/zdjecie-79.png'))).toEqual(new Uint8Array(1000).fill(79));
    expect(await bytesOf(contents.files.get('media/md1.mp3'))).toEqual(recording.data);
    // Two reads of the directory and a few windows: not a read an image.
    expect(readsOfReading.length).toBeLessThanOrEqual(8);
    const beforeRecording = readsOfReading.filter(([start]) => start < recordingAt);
    expect(beforeRecording.every(([, end]) => end <= recordingAt)).toBe(true);
  });

  it('copies each image into a Blob of its own and keeps a stored recording a slice of the file', async () => {
    const file = rawZip(goodEntries());
    const reads = recordReads(file);
    const contents = await readArchive(file);
    const readsOfReading = reads.length;
    expect(await bytesOf(contents.files.get('images/img1.png'))).toEqual(IMAGE);
    expect(reads.length).toBe(readsOfReading);
    expect(await bytesOf(contents.files.get('media/md1.mp3'))).toEqual(MEDIA);
    expect(reads.length).toBe(readsOfReading + 1);
  });

  it('checks a long stored image over slices, never reading it whole', async () => {
    const long = new Uint8Array(ZIP_READ_SLICE + MIB).map((_, i) => (i * 7) & 0xff);
    const manifest = withValue(validManifest(), ['data', 'media'], []);
    const entry = storedEntry('images/img1.png', long);
    const file = rawZip([entry, manifestEntry(manifest)]);
    const reads = recordReads(file);
    const contents = await readArchive(file);
    expect(Math.max(...reads.map(([start, end]) => end - start))).toBeLessThanOrEqual(ZIP_READ_SLICE);
    const readsOfReading = reads.length;
    const image = await bytesOf(contents.files.get('images/img1.png'));
    expect(Buffer.from(image!).equals(long)).toBe(true);
    // A Blob of its own: its bytes are not read from the file again.
    expect(reads.length).toBe(readsOfReading);
    expect(await failure(rawZip([{ ...entry, crc: entry.crc ^ 1 }, manifestEntry(manifest)]))).toBe(NOT_AN_ARCHIVE_MESSAGE);
  });

  it('ignores an unknown entry of an unknown method', async () => {
    const unknown: RawEntry = { name: 'dodatki/x.bin', data: notDeflate, method: 99, crc: 0, size: 4 };
    await expect(readArchive(rawZip([unknown, ...goodEntries()]))).resolves.toBeDefined();
  });

  const withoutMedia = withValue(validManifest(), ['data', 'media'], []);
  it.each<[string, () => RawEntry[], string]>([
    ['a manifest declared at 600 MiB', () => [mediaEntry(), imageEntry(), lyingEntry('manifest.json', 600 * MIB)], TOO_LARGE_MESSAGE],
    ['a recording declared at 1025 MiB', () => [lyingEntry('media/md1.mp3', 1025 * MIB), imageEntry(), manifestEntry()], TOO_LARGE_MESSAGE],
    [
      'five images declared at 450 MiB each',
      () => [...[1, 2, 3, 4, 5].map((n) => lyingEntry(`images/${n}.png`, 450 * MIB)), manifestEntry()],
      TOO_LARGE_MESSAGE,
    ],
    ['an image that inflates to 999 of its declared 1000 bytes', () => [imageOfLength(999), manifestEntry(withoutMedia)], NOT_AN_ARCHIVE_MESSAGE],
    ['an image that inflates to 1001 of its declared 1000 bytes', () => [imageOfLength(1001), manifestEntry(withoutMedia)], NOT_AN_ARCHIVE_MESSAGE],
    ['a stored image whose two sizes differ', () => [mediaEntry(), { ...imageEntry(), size: IMAGE.length + 1 }, manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['an image with a wrong CRC-32', () => [mediaEntry(), { ...imageEntry(), crc: 1 }, manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['a recording with a wrong CRC-32', () => [{ ...mediaEntry(), crc: 1 }, imageEntry(), manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['an image of method 12', () => [mediaEntry(), { ...imageEntry(), method: 12 }, manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['an encrypted image', () => [mediaEntry(), { ...imageEntry(), flags: 1 }, manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['two manifests', () => [...goodEntries(), manifestEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['no manifest', () => [mediaEntry(), imageEntry()], NOT_AN_ARCHIVE_MESSAGE],
    ['a manifest that is no JSON', () => [mediaEntry(), imageEntry(), deflatedEntry('manifest.json', encode('{"format":'))], NOT_AN_ARCHIVE_MESSAGE],
    ['a manifest that is no UTF-8', () => [mediaEntry(), imageEntry(), deflatedEntry('manifest.json', new Uint8Array([0x22, 0xff, 0x22]))], NOT_AN_ARCHIVE_MESSAGE],
    ['another format', () => [mediaEntry(), imageEntry(), manifestEntry(withValue(validManifest(), ['format'], 'inny'))], NOT_AN_ARCHIVE_MESSAGE],
    ['an image whose file is missing', () => [mediaEntry(), manifestEntry()], DAMAGED_ARCHIVE_MESSAGE],
    ['a recording whose file is missing', () => [imageEntry(), manifestEntry()], DAMAGED_ARCHIVE_MESSAGE],
  ])('refuses %s', async (_name, entries, message) => {
    expect(await failure(rawZip(entries()))).toBe(message);
  });

  it.each([
    ['no ZIP file at all', new Blob([encode('To jest zwykły tekst, nie archiwum.')])],
    ['an empty file', new Blob([])],
    ['a ZIP file cut short', rawZip(goodEntries()).slice(0, 60)],
  ])('refuses %s as no archive', async (_name, file) => {
    expect(await failure(file)).toBe(NOT_AN_ARCHIVE_MESSAGE);
  });

  it('refuses a file over its limit before reading a byte of it', async () => {
    let sliced = false;
    const file = {
      size: 2048 * MIB + 1,
      slice: () => {
        sliced = true;
        throw new Error('read');
      },
    } as unknown as Blob;
    expect(await failure(file)).toBe(TOO_LARGE_MESSAGE);
    expect(sliced).toBe(false);
  });
});

describe('readArchive where the engine gives a buffer back at once', () => {
  const own = Object.getOwnPropertyDescriptor(ArrayBuffer.prototype, 'transfer');
  let released = 0;

  beforeAll(() => {
    // Where the engine has no transfer of its own, one that detaches the buffer as engines do.
    const transfer = (own?.value as ((this: ArrayBuffer, length?: number) => ArrayBuffer) | undefined) ??
      function (this: ArrayBuffer, length?: number) {
        structuredClone(this, { transfer: [this] });
        return new ArrayBuffer(length ?? 0);
      };
    Object.defineProperty(ArrayBuffer.prototype, 'transfer', {
      configurable: true,
      writable: true,
      value(this: ArrayBuffer, length?: number) {
        released += 1;
        return transfer.call(this, length);
      },
    });
  });

  afterAll(() => {
    if (own) Object.defineProperty(ArrayBuffer.prototype, 'transfer', own);
    else delete (ArrayBuffer.prototype as { transfer?: unknown }).transfer;
  });

  it('releases what it has read and done with, never bytes it hands on', async () => {
    const fill = (length: number, seed: number) => new Uint8Array(length).map((_, i) => (i * 13 + seed) & 0xff);
    const images = (from: number) => Array.from({ length: 5 }, (_, n) => storedEntry(`images/z-${from + n}.png`, fill(700, from + n)));
    const manifest = encode(validManifest());
    const long = fill(ZIP_READ_SLICE + 1000, 5);
    const deflated = fill(3000, 9);
    const file = rawZip([
      ...images(0),
      // A stored manifest is handed on as a view into the window it was read in.
      storedEntry('manifest.json', manifest),
      imageEntry(),
      // A recording starts a window of its own, after which the manifest's is no longer read from.
      mediaEntry(),
      ...images(5),
      storedEntry('media/dlugie.mp4', long),
      deflatedEntry('images/spakowane.png', deflated),
      ...images(10),
    ]);
    released = 0;
    const contents = await readArchive(file);
    // The long recording's two slices at least, and the windows and the inflated image after it.
    expect(released).toBeGreaterThanOrEqual(4);
    expect(contents.manifest.data.cases[0].id).toBe('c1');
    for (let n = 0; n < 15; n += 1) expect(await bytesOf(contents.files.get(`images/z-${n}.png`)), `z-${n}`).toEqual(fill(700, n));
    expect(await bytesOf(contents.files.get('images/img1.png'))).toEqual(IMAGE);
    expect(await bytesOf(contents.files.get('images/spakowane.png'))).toEqual(deflated);
    expect(await bytesOf(contents.files.get('media/md1.mp3'))).toEqual(MEDIA);
    expect(Buffer.from((await bytesOf(contents.files.get('media/dlugie.mp4')))!).equals(long)).toBe(true);
  });
});
