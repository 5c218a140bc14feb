import Dexie from 'dexie';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { DATABASE_NAME, db, declareSchema, followDatabaseOpening, LocalDatabase, type DatabaseOpening } from './localDatabase';

// Expected schema per version, written out here rather than read from the code:
// table -> [primary key path, ...indexed fields].
const V1 = { cases: ['id'], boards: ['id', 'caseId'], images: ['id', 'caseId'] };
const V2 = { ...V1, persons: ['id'] };
const V3 = { ...V2, maps: ['id', 'caseId'], settings: ['key'] };
const V4 = { ...V3, timelines: ['id', 'caseId'], links: ['id', 'caseId'] };
const V5 = { ...V4, places: ['id'] };
const V6 = { ...V5, events: ['id', 'caseId'] };
const V7 = { ...V6, media: ['id', 'caseId'] };
const EXPECTED: Record<string, string[]>[] = [V1, V2, V3, V4, V5, V6, V7];

const opened: Dexie[] = [];
let counter = 0;

function freshDatabase(upTo: number, name = `schema-test-${(counter += 1)}`): Dexie {
  const database = new Dexie(name);
  declareSchema(database, upTo);
  opened.push(database);
  return database;
}

/** Reads the stores, key paths and indexes from IndexedDB itself. */
function rawSchema(database: Dexie): Record<string, string[]> {
  const idb = database.backendDB();
  const names = [...idb.objectStoreNames].sort();
  const transaction = idb.transaction(names, 'readonly');
  const schema: Record<string, string[]> = {};
  for (const name of names) {
    const store = transaction.objectStore(name);
    expect(store.autoIncrement).toBe(false);
    schema[name] = [store.keyPath as string, ...[...store.indexNames].sort()];
  }
  return schema;
}

afterEach(async () => {
  for (const database of opened.splice(0)) {
    database.close();
    await Dexie.delete(database.name);
  }
});

describe('local database schema', () => {
  it.each(EXPECTED.map((tables, index) => [index + 1, tables] as const))(
    'version %d declares exactly its tables, keys and indexes',
    async (version, tables) => {
      const database = freshDatabase(version);
      await database.open();
      expect(rawSchema(database)).toEqual(Object.fromEntries(Object.entries(tables).sort()));
    },
  );

  it('is named quovrant and opens at the current version with all eleven tables', async () => {
    expect(DATABASE_NAME).toBe('quovrant');
    expect(db.name).toBe('quovrant');
    await db.open();
    expect(db.verno).toBe(7);
    expect(db.tables.map((table) => table.name).sort()).toEqual(Object.keys(V7).sort());
  });

  it('keeps records of an older version when it upgrades', async () => {
    const name = `upgrade-test-${(counter += 1)}`;
    const old = freshDatabase(3, name);
    await old.open();
    await old.table('cases').put({ id: 'c1', name: 'Stara', extra: { kept: true } });
    await old.table('settings').put({ key: 'bts', value: [] });
    old.close();
    opened.splice(opened.indexOf(old), 1);

    const current = new LocalDatabase(name);
    opened.push(current);
    await current.open();
    expect(await current.cases.get('c1')).toEqual({ id: 'c1', name: 'Stara', extra: { kept: true } });
    expect(await current.settings.get('bts')).toEqual({ key: 'bts', value: [] });
    expect(await current.media.count()).toBe(0);
    expect(rawSchema(current)).toEqual(Object.fromEntries(Object.entries(V7).sort()));
  });

  it('is blocked while an older page holds the old version open, and opens with every record once it closes', async () => {
    const name = `blocked-test-${(counter += 1)}`;
    // The older page: the raw database at version 6 (Dexie's 60), which ignores the request to let go.
    const older = await new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open(name, 60);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('cases', { keyPath: 'id' }).put({ id: 'c1', name: 'Stara' });
        request.result.createObjectStore('boards', { keyPath: 'id' }).createIndex('caseId', 'caseId');
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const status = createStore<DatabaseOpening>(() => ({ blocked: false }));
    const current = new LocalDatabase(name);
    followDatabaseOpening(current, status);
    opened.push(current);
    const opening = current.open();
    await vi.waitFor(() => expect(status.getState().blocked).toBe(true));
    older.close();
    await opening;
    expect(status.getState().blocked).toBe(false);
    expect(await current.cases.get('c1')).toEqual({ id: 'c1', name: 'Stara' });
    expect(current.verno).toBe(7);
  });
});
