import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import Dexie from 'dexie';
import { LocalDatabase } from '../model/localDatabase';
import { fileBytes, imageRecord, putRecord, ROOT } from './folderFixtures';
import { fillImages, type FolderImage, type ImageFill } from './imageFill';
import { MemoryFolderFs } from './memoryFolderFs';
import { recordPaths } from './recordPaths';

let memory: MemoryFolderFs;
let database: LocalDatabase;
let fill: ImageFill | null;
let counter = 0;

beforeEach(() => {
  memory = new MemoryFolderFs(ROOT);
  database = new LocalDatabase(`image-fill-${(counter += 1)}`);
  fill = null;
});

afterEach(async () => {
  fill?.stop();
  database.close();
  await Dexie.delete(database.name);
});

/** `count` registry images in the folder, in reading order. */
function folderImages(count: number): FolderImage[] {
  return Array.from({ length: count }, (_, n) => {
    const { blob: _bytes, ...record } = imageRecord(null, { id: `img-${String(n).padStart(2, '0')}` });
    putRecord(memory, 'images', { ...record, blob: new Blob() }, new Map());
    return { record, file: recordPaths('images', { ...record, blob: new Blob() }, new Map())[1] };
  });
}

function start(images: readonly FolderImage[], hooks: { beforePut?: (ids: readonly string[]) => void; putFailed?: (ids: readonly string[]) => void } = {}) {
  fill = fillImages({ fs: memory, root: ROOT, db: database, images, ...hooks });
  return fill;
}

const readOrder = () => memory.calls.filter((call) => call.op === 'readBytes').map((call) => call.path.replace(/^.*\/|\.png$/g, ''));

describe('fillImages', () => {
  it('puts every image with its bytes and type, telling which ids each put brings', async () => {
    const images = folderImages(9);
    const announced: string[][] = [];
    const filling = start(images, { beforePut: (ids) => announced.push([...ids]) });
    await filling.settled();
    expect(await filling.warnings()).toEqual([]);
    const stored = await database.images.orderBy('id').toArray();
    expect(stored.map((image) => image.id)).toEqual(images.map((image) => image.record.id));
    for (const image of stored) {
      expect(new Uint8Array(await image.blob.arrayBuffer())).toEqual(fileBytes(image.id));
      expect(image.blob.type).toBe('image/png');
    }
    expect(announced.flat().sort()).toEqual(images.map((image) => image.record.id));
    expect(filling.settled()).toBeNull();
    expect(filling.awaiting('img-03')).toBeNull();
  });

  it('reads an image someone waits for before the images not started yet', async () => {
    const images = folderImages(40);
    const filling = start(images);
    // The first requests are out as soon as the fill starts; the next one brings the awaited image.
    const started = readOrder().length;
    await filling.awaiting('img-39');
    expect(await database.images.get('img-39')).toBeDefined();
    const order = readOrder();
    expect(order.indexOf('img-39')).toBeLessThan(order.indexOf(`img-${started}`));
    await filling.settled();
    expect(await database.images.count()).toBe(40);
  });

  it('names a file that cannot be read, lets go whoever waits for it and brings the rest', async () => {
    const images = folderImages(3);
    memory.fail('readBytes', { path: `${ROOT}/${images[1].file}`, error: 'Brak dostępu' });
    const filling = start(images);
    await filling.awaiting('img-01');
    await filling.settled();
    expect(await filling.warnings()).toEqual([`Nie można odczytać pliku: ${images[1].file}`]);
    expect(await database.images.toCollection().primaryKeys()).toEqual(['img-00', 'img-02']);
  });

  it('tells which put failed and names it, keeping the database as it was', async () => {
    const images = folderImages(2);
    vi.spyOn(database.images, 'bulkPut').mockRejectedValueOnce(new Error('Dysk pełny'));
    const failed: string[][] = [];
    const filling = start(images, { putFailed: (ids) => failed.push([...ids]) });
    await filling.settled();
    expect(failed).toEqual([['img-00', 'img-01']]);
    expect(await filling.warnings()).toEqual(['Nie zapisano zdjęć w bazie przeglądarki (2): Dysk pełny']);
    expect(await database.images.count()).toBe(0);
  });

  it('once stopped lets go whoever waits and puts nothing more', async () => {
    const images = folderImages(2);
    const held = memory.hold('readBytes', `${ROOT}/${images[0].file}`);
    const filling = start(images);
    await held.reached;
    const waiting = filling.awaiting('img-00');
    filling.stop();
    await waiting;
    await filling.settled();
    held.release();
    await vi.waitFor(() => expect(readOrder()).toEqual(['img-00', 'img-01']));
    // The held read's continuation has run once the task queue comes round.
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(await database.images.get('img-00')).toBeUndefined();
  });

  it('with no images is settled at once', async () => {
    const filling = start([]);
    await filling.settled();
    expect(await filling.warnings()).toEqual([]);
  });
});
