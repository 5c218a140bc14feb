// Makes the local database hold exactly the records read from the storage
// folder. The database is kept from the last start, so only what differs is
// written: records the folder does not hold go, records it holds otherwise
// (their JSON texts' fingerprints differ) are put. The database object stays
// the same one the stores and the mirror hold; only its contents change, in
// one transaction.
import type { Table } from 'dexie';
import type { LocalDatabase } from '../model/localDatabase';
import { withQuotaCheck } from '../model/storageFull';
import type { FolderTables } from './folderTables';
import { recordId } from './mirrorKeys';
import { FOLDER_TABLES, type FolderTable } from './recordPaths';
import { textDigest } from './textDigest';

/** Two records are taken as equal when their JSON texts have one fingerprint. */
const recordDigest = (record: unknown): string => textDigest(JSON.stringify(record));

/** What the database holds, per table: each record's key and the fingerprint of its JSON text (images: their keys only). */
export type StoredRecords = Map<FolderTable, Map<string, string | null>>;

/**
 * Reads what the database holds, to be compared with the folder. A database
 * that cannot be read as this build knows it (one left by a newer build,
 * say) is deleted and opened again, empty: the folder holds every record.
 */
export async function readStored(database: LocalDatabase): Promise<StoredRecords> {
  try {
    return await readTables(database);
  } catch {
    await database.delete();
    await database.open();
    return new Map();
  }
}

async function readTables(database: LocalDatabase): Promise<StoredRecords> {
  await database.open();
  const stored: StoredRecords = new Map();
  await database.transaction('r', FOLDER_TABLES.map((name) => database.table(name)), async () => {
    for (const name of FOLDER_TABLES) {
      const table = database.table(name);
      if (name === 'images') {
        const keys = (await table.toCollection().primaryKeys()) as string[];
        stored.set(name, new Map(keys.map((key) => [String(key), null])));
      } else {
        const records = (await table.toArray()) as unknown[];
        stored.set(name, new Map(records.map((record) => [recordId(name, record), recordDigest(record)])));
      }
    }
  });
  return stored;
}

/**
 * Writes what differs from `stored` (as `readStored` gave it, the database
 * unchanged since): every record of `tables` not stored as it is, and the
 * deletion of every stored record they do not hold. Images are only deleted:
 * their records come with their bytes later, and those in `keptImages` stay.
 */
export async function replaceDatabase(
  database: LocalDatabase,
  tables: FolderTables,
  keptImages: ReadonlySet<string> = new Set(),
  stored?: StoredRecords,
): Promise<void> {
  const held = stored ?? (await readStored(database));
  const all = FOLDER_TABLES.map((name) => database.table(name));
  await withQuotaCheck(() =>
    database.transaction('rw', all, async () => {
      for (const name of FOLDER_TABLES) {
        const before = held.get(name) ?? new Map<string, string | null>();
        const table = database.table(name) as Table<unknown, string>;
        const changed: unknown[] = [];
        const kept = new Set<string>(name === 'images' ? keptImages : []);
        for (const record of tables[name] as unknown[]) {
          const id = recordId(name, record);
          kept.add(id);
          // A record not stored at all is written without its fingerprint: the first start fills an empty database.
          const stored = before.get(id);
          if (name === 'images' || stored === undefined || stored !== recordDigest(record)) changed.push(record);
        }
        const gone = [...before.keys()].filter((id) => !kept.has(id));
        if (gone.length > 0) await table.bulkDelete(gone);
        if (changed.length > 0) await table.bulkPut(changed);
      }
    }),
  );
}
