// Empties the local database and fills it with the records read from the
// storage folder. The database object stays the same one the stores and the
// mirror hold; only its contents are replaced.
import type { Table } from 'dexie';
import type { LocalDatabase } from '../model/localDatabase';
import type { ImageRecord } from '../model/registryRecords';
import { withQuotaCheck } from '../model/storageFull';
import type { FolderTables } from './folderTables';
import { FOLDER_TABLES } from './recordPaths';

/**
 * With `laterImages`, the records go in first and the images (those of
 * `tables` are then none) in a second transaction once they have come: the
 * reading of the image files goes on while the records are written.
 */
export async function replaceDatabase(database: LocalDatabase, tables: FolderTables, laterImages?: Promise<ImageRecord[]>): Promise<void> {
  // Every other page holding the database open hears its version change.
  await database.delete();
  // Dexie leaves a deleted database closed: open it again, empty, with the current schema.
  await database.open();
  await fill(database, tables);
  if (laterImages === undefined) return;
  const images = await laterImages;
  if (images.length > 0) await fill(database, { images });
}

/**
 * Records handed to the database at once: each batch is copied into the
 * database in one task of the page, so a large folder does not hold the page
 * for the whole refill.
 */
export const RECORDS_PER_PUT = 1000;

/** Puts the records of each table given, all in one transaction. */
async function fill(database: LocalDatabase, tables: Partial<FolderTables>): Promise<void> {
  const names = FOLDER_TABLES.filter((name) => (tables[name]?.length ?? 0) > 0);
  if (names.length === 0) return;
  await withQuotaCheck(() =>
    database.transaction('rw', names.map((name) => database.table(name)), async () => {
      for (const name of names) {
        const records: readonly unknown[] = tables[name]!;
        const table = database.table(name) as Table<unknown>;
        for (let at = 0; at < records.length; at += RECORDS_PER_PUT) await table.bulkPut(records.slice(at, at + RECORDS_PER_PUT));
      }
    }),
  );
}
