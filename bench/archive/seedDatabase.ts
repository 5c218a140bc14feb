// The records the archive benchmarks export, put in the page's database, and
// the emptying of that database between imports; shared by the page halves of
// the benchmarks in Chromium and in the program itself.
import { flushAllStores } from '../../web/exchange/flushAllStores';
import { btsStore } from '../../web/maps/btsStore';
import { mapsStore } from '../../web/maps/mapsStore';
import { db } from '../../web/model/localDatabase';
import type { ImageRecord } from '../../web/model/registryRecords';
import { workspaceStore } from '../../web/model/workspaceStore';
import { caseEventsStore } from '../../web/registry/caseEventsStore';
import { linksStore } from '../../web/registry/links/linksStore';
import { personsStore } from '../../web/registry/personsStore';
import { placesStore } from '../../web/registry/placesStore';
import { timelinesStore } from '../../web/timelines/timelinesStore';
import { generateFolder } from '../folder/generateFolder';

const MIB = 1048576;

async function clear() {
  await Promise.all(db.tables.map((table) => table.clear()));
}

/**
 * An empty database and empty stores: the saves the last import scheduled are
 * written first, or they would land in the emptied database during the next.
 */
export async function emptyAll() {
  await flushAllStores();
  await clear();
  const stores = [workspaceStore, personsStore, mapsStore, caseEventsStore, timelinesStore, linksStore, placesStore, btsStore];
  await Promise.all(stores.map((store) => store.getState().init()));
}

/** The records of the generated storage folder; answers their count. */
export async function seedFolder(): Promise<number> {
  await clear();
  const { tables } = generateFolder();
  // Each case's images as photo cards on its first board, so that the archive takes them all.
  const firstBoard = new Map<string, (typeof tables.boards)[number]>();
  for (const board of tables.boards) if (!firstBoard.has(board.caseId)) firstBoard.set(board.caseId, board);
  for (const [index, image] of tables.images.entries()) {
    const board = firstBoard.get(image.caseId ?? '');
    board?.elements.push({ id: `foto-${index}`, kind: 'photo', x: index * 10, y: 900, width: 160, height: 120, rotation: 0, z: 100 + index, imageId: image.id, caption: '' });
  }
  await db.transaction('rw', db.tables, async () => {
    for (const [name, records] of Object.entries(tables)) await db.table(name).bulkPut(records);
  });
  return Object.values(tables).reduce((sum, list) => sum + list.length, 0);
}

/** One case whose board holds recordings of the given sizes and photos; answers the count of its cards. */
export async function seedLarge(recordingsMib: number[], photos: number, photoMib: number): Promise<number> {
  await clear();
  const caseId = 'duza-sprawa';
  await db.cases.put({ id: caseId, name: 'Duża sprawa', description: '', createdAt: 1, updatedAt: 1 });
  const chunk = new Uint8Array(8 * MIB);
  for (let index = 0; index < chunk.length; index += 1) chunk[index] = (index * 31) & 0xff;
  const elements: unknown[] = [];
  for (const [index, size] of recordingsMib.entries()) {
    const id = `nagranie-${index}`;
    const blob = new Blob(Array.from({ length: size / 8 }, () => chunk), { type: 'video/mp4' });
    await db.media.put({ id, caseId, kind: 'video', mime: 'video/mp4', name: `${id}.mp4`, size: blob.size, duration: 1, posterImageId: null, createdAt: 1, blob });
    elements.push({ id: `k-${id}`, kind: 'recording', x: 0, y: 0, width: 1, height: 1, rotation: 0, z: 0, mediaId: id, title: id, moments: [] });
  }
  const photo = chunk.subarray(0, photoMib * MIB);
  for (let index = 0; index < photos; index += 1) {
    const id = `zdjecie-${index}`;
    const image: ImageRecord = { id, caseId, blob: new Blob([photo], { type: 'image/jpeg' }), mime: 'image/jpeg', width: 1, height: 1, name: id, createdAt: 1 };
    await db.images.put(image);
    elements.push({ id: `k-${id}`, kind: 'photo', x: 0, y: 0, width: 1, height: 1, rotation: 0, z: 0, imageId: id, caption: '' });
  }
  await db.boards.put({ id: 'tablica', caseId, parentBoardId: null, name: 'Tablica', elements: elements as never, viewport: { x: 0, y: 0, scale: 1 }, createdAt: 1, updatedAt: 1 });
  return elements.length;
}
