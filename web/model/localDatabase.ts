// The page's local database `quovrant`. Every write of the page goes through
// `db`, never through raw IndexedDB, so the folder mirror sees each change
// through the table hooks.
import Dexie, { type Table } from 'dexie';
import { useStore } from 'zustand';
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Board, Case } from './boardRecords';
import type {
  CaseEvent,
  ImageRecord,
  Link,
  MapDocument,
  MediaRecord,
  Person,
  Place,
  SettingsRecord,
  Timeline,
} from './registryRecords';

export const DATABASE_NAME = 'quovrant';

/** The tables each schema version added, oldest first; no version rewrites stored records. */
const TABLES_ADDED: readonly Readonly<Record<string, string>>[] = [
  { cases: 'id', boards: 'id, caseId', images: 'id, caseId' },
  { persons: 'id' },
  { maps: 'id, caseId', settings: 'key' },
  { timelines: 'id, caseId', links: 'id, caseId' },
  { places: 'id' },
  { events: 'id, caseId' },
  { media: 'id, caseId' },
];

/** The full table set of each schema version, oldest first: every table added up to it. */
export const SCHEMA_VERSIONS: readonly Readonly<Record<string, string>>[] = TABLES_ADDED.map((_, index) =>
  Object.assign({}, ...TABLES_ADDED.slice(0, index + 1)),
);

export const CURRENT_SCHEMA_VERSION = SCHEMA_VERSIONS.length;

/** Declares schema versions 1..upTo on a Dexie instance. */
export function declareSchema(database: Dexie, upTo: number = CURRENT_SCHEMA_VERSION): void {
  SCHEMA_VERSIONS.slice(0, upTo).forEach((tables, index) => {
    database.version(index + 1).stores({ ...tables });
  });
}

/** The record each table of the database holds. */
export interface DatabaseRecords {
  cases: Case;
  boards: Board;
  images: ImageRecord;
  persons: Person;
  maps: MapDocument;
  settings: SettingsRecord;
  timelines: Timeline;
  links: Link;
  places: Place;
  events: CaseEvent;
  media: MediaRecord;
}

type DatabaseTables = { [T in keyof DatabaseRecords]: Table<DatabaseRecords[T], string> };

// Dexie puts a property on the instance for each declared table; the interface types them.
// eslint-disable-next-line @typescript-eslint/no-empty-object-type, @typescript-eslint/no-unsafe-declaration-merging -- Dexie adds the tables at run time
export interface LocalDatabase extends DatabaseTables {}

// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging -- the class half of the pair above
export class LocalDatabase extends Dexie {
  constructor(name: string = DATABASE_NAME) {
    super(name);
    declareSchema(this);
  }
}

/** The single database of the page; it opens on first use. */
export const db = new LocalDatabase();

export interface DatabaseOpening {
  /**
   * Another window or tab holds an older version of the database open and
   * does not let it go: the opening waits until that page closes.
   */
  blocked: boolean;
}

/** How the page's database is opening. */
export const databaseOpening: StoreApi<DatabaseOpening> = createStore<DatabaseOpening>(() => ({ blocked: false }));

/**
 * Follows the database's opening into `status`: blocked from the moment an
 * older page holding the database refuses to let it go, clear once it opens.
 */
export function followDatabaseOpening(database: Dexie, status: StoreApi<DatabaseOpening> = databaseOpening): void {
  database.on('blocked', () => status.setState({ blocked: true }));
  database.on('ready', () => status.setState({ blocked: false }), true);
}

followDatabaseOpening(db);

/** Whether the page's database waits for another page to close. */
export function useDatabaseBlocked(): boolean {
  return useStore(databaseOpening, (state) => state.blocked);
}
