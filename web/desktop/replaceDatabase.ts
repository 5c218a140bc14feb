// Empties the local database and fills it with the records read from the
// storage folder. The database object stays the same one the stores and the
// mirror hold; only its contents are replaced.
import type { Table } from 'dexie';
import type { LocalDatabase } from '../model/localDatabase';
import { withQuotaCheck } from '../model/storageFull';
import type { FolderTables } from './folderTables';
import { FOLDER_TABLES } from './recordPaths';

export async function replaceDatabase(database: LocalDatabase, tables: FolderTables): Promise<void> {
  // Every other page holding the database open hears its version change.
  await database.delete();
  // Dexie leaves a deleted database closed: open it again, empty, with the current schema.
  await database.open();
  const all = FOLDER_TABLES.map((name) => database.table(name));
  await withQuotaCheck(() =>
    database.transaction('rw', all, async () => {
      for (const name of FOLDER_TABLES) {
        const records = tables[name];
        if (records.length > 0) await (database.table(name) as Table<unknown>).bulkPut(records);
      }
    }),
  );
}
