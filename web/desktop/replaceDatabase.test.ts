import Dexie from 'dexie';
import { afterEach, describe, expect, it } from 'vitest';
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

  it('tells another page holding the database open that it changed', async () => {
    const db = database();
    const other = database(db.name);
    await other.open();
    let told = false;
    other.on('versionchange', () => {
      told = true;
    });
    await replaceDatabase(db, sampleFolder().tables);
    expect(told).toBe(true);
  });

  it('writes nothing of a refill that fails', async () => {
    const db = database();
    const tables = sampleFolder().tables;
    tables.boards.push({ ...tables.boards[0], id: undefined as unknown as string });
    await expect(replaceDatabase(db, tables)).rejects.toThrow();
    expect(Object.values(await contents(db)).flat()).toEqual([]);
  });
});
