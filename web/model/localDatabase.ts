// The page's local database `quovrant`. Every write of the page goes through
// `db`, never through raw IndexedDB, so the folder mirror sees each change
// through the table hooks.
import Dexie, { type Table } from 'dexie';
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

/**
 * The table set of each schema version, oldest first. Each entry declares the
 * full set; no version rewrites stored records, upgrades only add tables.
 */
export const SCHEMA_VERSIONS: readonly Readonly<Record<string, string>>[] = [
  { cases: 'id', boards: 'id, caseId', images: 'id, caseId' },
  { cases: 'id', boards: 'id, caseId', images: 'id, caseId', persons: 'id' },
  { cases: 'id', boards: 'id, caseId', images: 'id, caseId', persons: 'id', maps: 'id, caseId', settings: 'key' },
  {
    cases: 'id',
    boards: 'id, caseId',
    images: 'id, caseId',
    persons: 'id',
    maps: 'id, caseId',
    settings: 'key',
    timelines: 'id, caseId',
    links: 'id, caseId',
  },
  {
    cases: 'id',
    boards: 'id, caseId',
    images: 'id, caseId',
    persons: 'id',
    maps: 'id, caseId',
    settings: 'key',
    timelines: 'id, caseId',
    links: 'id, caseId',
    places: 'id',
  },
  {
    cases: 'id',
    boards: 'id, caseId',
    images: 'id, caseId',
    persons: 'id',
    maps: 'id, caseId',
    settings: 'key',
    timelines: 'id, caseId',
    links: 'id, caseId',
    places: 'id',
    events: 'id, caseId',
  },
  {
    cases: 'id',
    boards: 'id, caseId',
    images: 'id, caseId',
    persons: 'id',
    maps: 'id, caseId',
    settings: 'key',
    timelines: 'id, caseId',
    links: 'id, caseId',
    places: 'id',
    events: 'id, caseId',
    media: 'id, caseId',
  },
];

export const CURRENT_SCHEMA_VERSION = SCHEMA_VERSIONS.length;

/** Declares schema versions 1..upTo on a Dexie instance. */
export function declareSchema(database: Dexie, upTo: number = CURRENT_SCHEMA_VERSION): void {
  SCHEMA_VERSIONS.slice(0, upTo).forEach((tables, index) => {
    database.version(index + 1).stores({ ...tables });
  });
}

export class LocalDatabase extends Dexie {
  cases!: Table<Case, string>;
  boards!: Table<Board, string>;
  images!: Table<ImageRecord, string>;
  persons!: Table<Person, string>;
  maps!: Table<MapDocument, string>;
  settings!: Table<SettingsRecord, string>;
  timelines!: Table<Timeline, string>;
  links!: Table<Link, string>;
  places!: Table<Place, string>;
  events!: Table<CaseEvent, string>;
  media!: Table<MediaRecord, string>;

  constructor(name: string = DATABASE_NAME) {
    super(name);
    declareSchema(this);
  }
}

/** The single database of the page; it opens on first use. */
export const db = new LocalDatabase();
