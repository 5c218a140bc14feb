import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { exportCasesArchive } from './archiveGatherers';
import {
  boardWith,
  bytes,
  caseWith,
  clearDatabase,
  image,
  KIB,
  KIB_LIMITS,
  photoCard,
  readArchive,
  recording,
  recordingCard,
  sameBytes,
} from './archiveExportFixtures';
import { collectArchiveMedia, withoutBytes } from './archiveMedia';
import { checkWithZipTools } from './zipFixtures';
import { createZipWriter } from './zipWriter';

/** One case whose board plays the recordings and shows the images. */
async function seed(recordingKib: number[], imageKib: number[] = []) {
  await db.cases.put(caseWith('C'));
  const records = recordingKib.map((size, index) => recording(`r${index + 1}`, 'C', size * KIB));
  const images = imageKib.map((size, index) => image(`i${index + 1}`, 'C', size * KIB));
  await db.media.bulkPut(records);
  await db.images.bulkPut(images);
  // The cards list the largest first: the archive still takes the smallest first.
  await db.boards.put(
    boardWith('B', 'C', [...[...records].reverse().map((record) => recordingCard(record.id)), ...images.map((img) => photoCard(img.id))]),
  );
  return records;
}

const fileOf = (entry: Record<string, unknown>) => entry.file as string | undefined;

beforeEach(clearDatabase);
afterEach(() => {
  storageBackendStore.setState({ api: null });
  vi.restoreAllMocks();
});

describe('recordings taken into an archive (limits in KiB for MiB)', () => {
  it('takes 600 and 700 and leaves 800 out, still listed, with its poster in the archive', async () => {
    const records = await seed([800, 600, 700]);
    await db.images.put(image('poster', 'C'));
    await db.media.put({ ...records[0], posterImageId: 'poster' });

    const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
    const archive = await readArchive(result.blob);

    expect(result.skippedMedia).toEqual(['r1.mp4']);
    expect(archive.names).toEqual(['media/r2.mp4', 'media/r3.mp4', 'images/poster.png', 'manifest.json']);
    expect(archive.manifest.data.media.map((entry) => [entry.id, fileOf(entry)])).toEqual([
      ['r2', 'media/r2.mp4'],
      ['r3', 'media/r3.mp4'],
      ['r1', undefined],
    ]);
    expect(sameBytes(archive.entries['media/r2.mp4'], bytes(600 * KIB, 2))).toBe(true);
    expect(sameBytes(archive.entries['media/r3.mp4'], bytes(700 * KIB, 2))).toBe(true);
    expect(result.blob.size).toBeLessThanOrEqual(KIB_LIMITS.maxArchive);
    const tools = checkWithZipTools(new Uint8Array(await result.blob.arrayBuffer()));
    expect(tools.test).toContain('No errors detected');
    expect(tools.entries.map(({ method, name }) => `${method} ${name}`)).toEqual([
      'stor media/r2.mp4',
      'stor media/r3.mp4',
      'stor images/poster.png',
      'defN manifest.json',
    ]);
  });

  it('leaves a recording of 1100 out even alone', async () => {
    await seed([1100]);
    const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
    const archive = await readArchive(result.blob);
    expect(result.skippedMedia).toEqual(['r1.mp4']);
    expect(archive.names).toEqual(['manifest.json']);
    expect(archive.manifest.data.media).toHaveLength(1);
    expect(fileOf(archive.manifest.data.media[0])).toBeUndefined();
  });

  it('leaves 700 out beside 900 of images, so that the archive stays within what the import reads', async () => {
    await seed([600, 700], [450, 450]);
    const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
    const archive = await readArchive(result.blob);
    expect(result.skippedMedia).toEqual(['r2.mp4']);
    expect(archive.names).toEqual(['media/r1.mp4', 'images/i1.png', 'images/i2.png', 'manifest.json']);
    expect(result.blob.size).toBeLessThanOrEqual(KIB_LIMITS.maxArchive);
  });

  // Only the archive size binds here: each recording would fit maxEntry and maxTotal.
  it.each([
    { recordingKib: 1040, taken: true },
    { recordingKib: 1047, taken: false },
    { recordingKib: 1048, taken: false },
  ])('with 1000 of images a recording of $recordingKib is taken: $taken; the file never passes maxArchive', async ({ recordingKib, taken }) => {
    await seed([recordingKib], [1000]);
    const limits = { maxEntry: 2048 * KIB, maxTotal: 2048 * KIB, maxArchive: 2048 * KIB };
    const result = await exportCasesArchive(['C'], {}, limits);
    expect(result.skippedMedia).toEqual(taken ? [] : ['r1.mp4']);
    expect(result.blob.size).toBeLessThanOrEqual(limits.maxArchive);
  });

  it('takes a recording that brings the total exactly to the budget and leaves one a byte larger out', async () => {
    const limits = { maxEntry: 10_000, maxTotal: 10_000, maxArchive: 10_000 };
    const exact = [recording('a', 'C', 300), recording('b', 'C', 700)];
    const over = [recording('a', 'C', 300), recording('b', 'C', 701)];
    const run = (records: typeof exact) =>
      collectArchiveMedia(records, records.map(withoutBytes), createZipWriter(), limits, 1000);
    expect((await run(exact)).skippedMedia).toEqual([]);
    expect((await run(over)).skippedMedia).toEqual(['b.mp4']);
    // maxTotal binds the same way when it is the smaller.
    const byTotal = await collectArchiveMedia(exact, exact.map(withoutBytes), createZipWriter(), { ...limits, maxTotal: 999 }, 5000);
    expect(byTotal.skippedMedia).toEqual(['b.mp4']);
  });

  it('keeps a recording without bytes in the manifest without naming it', async () => {
    await seed([10]);
    await db.media.put({ ...(await db.media.get('r1'))!, blob: undefined });
    const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
    const archive = await readArchive(result.blob);
    expect(result.skippedMedia).toEqual([]);
    expect(archive.names).toEqual(['manifest.json']);
    expect(archive.manifest.data.media[0]).not.toHaveProperty('file');
    expect(archive.manifest.data.media[0]).not.toHaveProperty('blob');
  });

  it('fails the export when a recording held by the database cannot be read after its entry began', async () => {
    await seed([20]);
    const stored = (await db.media.get('r1'))!;
    const broken = new Blob([bytes(20 * KIB)]);
    broken.slice = () => ({ arrayBuffer: () => Promise.reject(new Error('odczyt przerwany')) }) as unknown as Blob;
    vi.spyOn(db.media, 'bulkGet').mockResolvedValue([{ ...stored, blob: broken }]);
    await expect(exportCasesArchive(['C'], {}, KIB_LIMITS)).rejects.toThrow('odczyt przerwany');
  });

  describe('in the desktop host', () => {
    function desktopReading(read: DesktopApi['readMediaBytes']) {
      storageBackendStore.setState({ api: { readMediaBytes: read } as unknown as DesktopApi });
    }

    it('reads each file whole; a failed read lists the recording without file and names nothing', async () => {
      const records = (await seed([10, 20])).map(({ blob: _blob, ...record }) => record);
      await db.media.bulkPut(records);
      const read = vi.fn(async (record: { id: string }) => {
        if (record.id === 'r1') throw new Error('brak pliku');
        return bytes(20 * KIB, 5).buffer;
      });
      desktopReading(read);
      vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
      const archive = await readArchive(result.blob);
      expect(result.skippedMedia).toEqual([]);
      expect(archive.manifest.data.media.map((entry) => [entry.id, fileOf(entry)])).toEqual([
        ['r1', undefined],
        ['r2', 'media/r2.mp4'],
      ]);
      expect(sameBytes(archive.entries['media/r2.mp4'], bytes(20 * KIB, 5))).toBe(true);
    });

    it('leaves out a file whose real length is too large although its record says small', async () => {
      const [record] = (await seed([10])).map(({ blob: _blob, ...rest }) => rest);
      await db.media.put(record);
      desktopReading(async () => new Uint8Array(1100 * KIB));
      const result = await exportCasesArchive(['C'], {}, KIB_LIMITS);
      expect(result.skippedMedia).toEqual(['r1.mp4']);
      expect((await readArchive(result.blob)).names).toEqual(['manifest.json']);
    });
  });
});
