// The page's readers of images against a storage folder whose images are
// still on their way into the database after the opening.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetBasemapsForTests } from '../model/basemaps';
import { dbDeleteCase } from '../model/caseDeletion';
import { db } from '../model/localDatabase';
import { dbGetImage, dbLoadImages } from '../model/persistence';
import { fileBytes, OUTSIDE, putRecord, ROOT, sampleFolder } from './folderFixtures';
import { MemoryFolderFs } from './memoryFolderFs';
import { openFolder, type OpenedFolder } from './openFolder';
import { FOLDER_TABLES } from './recordPaths';
import { RoutingFs } from './routingFs';
import { rootManifestText } from './rootManifest';

const INSIDE_IMAGE = `${ROOT}/quovra/sprawa-wewnetrzna--c-wewn/zdjecia/img-c-wewn.png`;

let memory: MemoryFolderFs;
let opened: OpenedFolder | null;

beforeEach(() => {
  resetBasemapsForTests(null);
  vi.stubGlobal('fetch', async () => new Response('', { status: 404 }));
  memory = new MemoryFolderFs(ROOT, OUTSIDE);
  const sample = sampleFolder();
  const routing = new RoutingFs(memory, ROOT);
  routing.route('c-zewn', OUTSIDE);
  for (const table of FOLDER_TABLES) {
    for (const record of sample.tables[table]) {
      putRecord(memory, table, record as never, sample.caseDirs, (relative) => routing.resolve(`${ROOT}/${relative}`));
    }
  }
  memory.putText(`${ROOT}/quovrant.json`, rootManifestText({ format: 1, app: 'Quovrant', caseFolders: new Map([['c-zewn', OUTSIDE]]) }));
  opened = null;
});

afterEach(async () => {
  opened?.close();
  await db.delete();
  vi.unstubAllGlobals();
  resetBasemapsForTests(null);
});

/** Opens the sample folder into the page's database with the inside case's image read held. */
async function openHeld() {
  const held = memory.hold('readBytes', INSIDE_IMAGE);
  opened = await openFolder({ fs: memory, root: ROOT, db, grant: async (path) => path });
  await held.reached;
  return held;
}

describe('images on their way after the opening', () => {
  it('one image read waits for that image, the whole list for every image', async () => {
    const held = await openHeld();
    expect(await db.images.get('img-c-wewn')).toBeUndefined();
    const image = dbGetImage('img-c-wewn');
    const list = dbLoadImages();
    held.release();
    expect(new Uint8Array(await (await image)!.blob.arrayBuffer())).toEqual(fileBytes('img-c-wewn'));
    expect((await list).map((record) => record.id).sort()).toEqual(['img-c-wewn', 'img-c-zewn', 'img-kartoteka']);
  });

  it('deleting a case takes its images still on their way, and their files go too', async () => {
    const held = await openHeld();
    const deleting = dbDeleteCase('c-wewn');
    held.release();
    expect((await deleting).images).toEqual(['img-c-wewn']);
    expect(await db.images.get('img-c-wewn')).toBeUndefined();
    expect(await opened!.mirror.queue.drain()).toBe(true);
    expect(memory.files.has(INSIDE_IMAGE)).toBe(false);
  });

  it('the images the fill puts are not written back to the folder', async () => {
    const held = await openHeld();
    const before = memory.calls.length;
    held.release();
    await opened!.images.settled();
    expect(await opened!.mirror.queue.drain()).toBe(true);
    const writes = memory.calls.slice(before).filter((call) => ['writeText', 'writeBytes', 'rename', 'remove'].includes(call.op));
    expect(writes).toEqual([]);
  });

  it('once the folder is closed nobody waits for an image that did not come', async () => {
    await openHeld();
    opened!.close();
    expect(await dbGetImage('img-c-wewn')).toBeUndefined();
    expect((await dbLoadImages()).length).toBeLessThan(3);
  });
});
