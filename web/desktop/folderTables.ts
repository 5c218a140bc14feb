// The records of every mirrored table, as the loader reads them and the
// database refill writes them.
import { FOLDER_TABLES, type FolderRecords, type FolderTable } from './recordPaths';

export type FolderTables = { [T in FolderTable]: FolderRecords[T][] };

export function emptyFolderTables(): FolderTables {
  return Object.fromEntries(FOLDER_TABLES.map((table) => [table, []])) as unknown as FolderTables;
}
