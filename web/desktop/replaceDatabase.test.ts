import Dexie from 'dexie';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { LocalDatabase } from '../model/localDatabase';
import { sampleFolder } from './folderFixtures';
import { emptyFolderTables } from './folderTables';
import { FOLDER_TABLES } from './recordPaths';
import { replaceDatabase } from './replaceDatabase';

const opened: Dexie[] = [];
let counter = 0;

function database(name = `replace-${(counter += 1)}`): LocalDatabase {
  const made = new LocalDatabase(name);
  opened.push(made);
  return made;
}

afterEach(async () => {
  vi.restoreAllMocks();
  for (const made of opened.splice(0)) {
    made.close();
    await Dexie.delete(made.name);
  }
});

async function contents(db: LocalDatabase) {
  const out: Record<string, unknown[]> = {};
  for (const table of FOLDER_TABLES) out[table] = await db.table(table).toArray();
  return out;
}

describe('replaceDatabase', () => {
  it('leaves exactly the given records in every table, in the same database object', async () => {
    const db = database();
    const { tables } = sampleFolder();
    await db.cases.put({ id: 'stara', name: 'Stara', description: '', createdAt: 1, updatedAt: 1 });
    await db.settings.put({ key: 'tylko-w-bazie', value: 1 });
    await db.media.put({ ...tables.media[0], id: 'stare-nagranie' });
    await replaceDatabase(db, tables);
    expect(db.isOpen()).toBe(true);
    const stored = await contents(db);
    for (const table of FOLDER_TABLES) {
      const key = table === 'settings' ? 'key' : 'id';
      const sortById = (records: unknown[]) => [...records].sort((a, b) => String((a as never)[key]).localeCompare(String((b as never)[key])));
      expect(sortById(stored[table]), table).toEqual(sortById(tables[table]));
    }
    const image = await db.images.get('img-kartoteka');
    expect(new Uint8Array(await image!.blob.arrayBuffer())).toEqual(new Uint8Array(await tables.images[2].blob.arrayBuffer()));
    // The page's stores keep using the same object afterwards.
    await db.cases.put({ id: 'nowa', name: 'Nowa', description: '', createdAt: 2, updatedAt: 2 });
    expect(await db.cases.count()).toBe(tables.cases.length + 1);
  });

  it('empties the database when the folder is empty', async () => {
    const db = database();
    await db.persons.put(sampleFolder().tables.persons[0]);
    await replaceDatabase(db, emptyFolderTables());
    expect(Object.values(await contents(db)).flat()).toEqual([]);
  });

  it('writes only what differs from what the database kept from the last start', async () => {
    const db = database();
    const { tables } = sampleFolder();
    await replaceDatabase(db, tables);
    const folder = {
      ...tables,
      boards: [{ ...tables.boards[0], name: 'Zmieniona' }, tables.boards[1]],
      persons: [],
      places: [...tables.places, { ...tables.places[0], id: 'nowe-miejsce' }],
      images: [],
    };
    const puts: unknown[] = [];
    const deletions: unknown[] = [];
    for (const table of db.tables) {
      const bulkPut = table.bulkPut.bind(table);
      const bulkDelete = table.bulkDelete.bind(table);
      vi.spyOn(table, 'bulkPut').mockImplementation(((records: unknown[]) => (puts.push(...records), bulkPut(records as never))) as never);
      vi.spyOn(table, 'bulkDelete').mockImplementation(((keys: string[]) => (deletions.push(...keys), bulkDelete(keys))) as never);
    }
    await replaceDatabase(db, folder, new Set(['img-c-wewn']));
    expect(puts).toEqual([folder.boards[0], folder.places[1]]);
    expect(deletions.sort()).toEqual(['img-c-zewn', 'img-kartoteka', 'p1']);
    const stored = await contents(db);
    expect(stored.boards).toEqual(folder.boards);
    expect(stored.persons).toEqual([]);
    expect((stored.images as { id: string }[]).map((image) => image.id)).toEqual(['img-c-wewn']);
  });

  it('makes anew a database this build cannot open as it is', async () => {
    const db = database();
    await new Promise<void>((resolve, reject) => {
      const request = indexedDB.open(db.name, 1000);
      request.onsuccess = () => (request.result.close(), resolve());
      request.onerror = () => reject(request.error);
    });
    const { tables } = sampleFolder();
    await replaceDatabase(db, tables);
    expect((await contents(db)).boards).toEqual(tables.boards);
  });

  it('writes nothing of a refill that fails', async () => {
    const db = database();
    const kept = sampleFolder().tables;
    await replaceDatabase(db, kept);
    const before = await contents(db);
    const tables = sampleFolder().tables;
    tables.persons = [];
    tables.boards.push({ ...tables.boards[0], id: undefined as unknown as string });
    await expect(replaceDatabase(db, tables)).rejects.toThrow();
    expect(await contents(db)).toEqual(before);
  });
});
