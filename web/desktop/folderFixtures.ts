// Fixtures of the storage-folder tests: a small folder of every table, and
// writing records into an in-memory folder the way the mirror lays them out.
import type { Board, Case } from '../model/boardRecords';
import type { ImageRecord, Link, MediaRecord, SettingsRecord } from '../model/registryRecords';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace, newTimeline } from '../model/recordFactories';
import { externalCaseDir, type CaseDirs } from './caseFolders';
import { emptyFolderTables, type FolderTables } from './folderTables';
import { MemoryFolderFs } from './memoryFolderFs';
import { RoutingFs } from './routingFs';
import { recordJson } from './recordJson';
import { recordPaths, type FolderRecords, type FolderTable } from './recordPaths';

export const ROOT = '/dane';
export const OUTSIDE = '/inny-dysk/Sprawa zewnętrzna';

/** Bytes that tell one file from another. */
export function fileBytes(id: string, length = 16): Uint8Array<ArrayBuffer> {
  const bytes = new Uint8Array(length);
  for (let i = 0; i < length; i += 1) bytes[i] = (id.charCodeAt(i % id.length) + i) & 0xff;
  return bytes;
}

/** The text of a file holding any value, laid out as record files are. */
export const recordText = (value: unknown) => JSON.stringify(value, null, 2);

/** Writes the record's files where they belong; images and recordings get their bytes beside them. */
export function putRecord<T extends FolderTable>(
  fs: MemoryFolderFs,
  table: T,
  record: FolderRecords[T],
  caseDirs: CaseDirs,
  at: (relative: string) => string = (relative) => `${ROOT}/${relative}`,
): string[] {
  const paths = recordPaths(table, record, caseDirs);
  fs.putText(at(paths[0]), recordJson(table, record));
  if (paths[1] !== undefined) {
    fs.putText(at(paths[1]), '');
    fs.files.set(at(paths[1]), fileBytes((record as { id: string }).id));
  }
  return paths;
}

export function imageRecord(caseId: string | null, patch: Partial<ImageRecord> = {}): ImageRecord {
  const id = patch.id ?? `img-${caseId ?? 'kartoteka'}`;
  return {
    id,
    caseId,
    blob: new Blob([fileBytes(id)], { type: 'image/png' }),
    mime: 'image/png',
    width: 10,
    height: 8,
    name: 'zdjęcie.png',
    createdAt: 1,
    ...patch,
  };
}

export function mediaRecord(caseId: string, patch: Partial<MediaRecord> = {}): MediaRecord {
  return {
    id: `md-${caseId}`,
    caseId,
    kind: 'audio',
    mime: 'audio/mpeg',
    name: 'nagranie.mp3',
    size: 16,
    duration: 2,
    posterImageId: null,
    createdAt: 1,
    ...patch,
  };
}

function caseWith(id: string, name: string): Case {
  return { ...newCase(name), id };
}

function caseRecords(tables: FolderTables, caseRecord: Case): void {
  const caseId = caseRecord.id;
  const board: Board = { ...newBoard(caseId, 'Tablica'), id: `b-${caseId}` };
  const link: Link = {
    id: `l-${caseId}`,
    caseId,
    a: { type: 'boardElement', docId: board.id, itemId: 'x' },
    b: { type: 'timelineEvent', docId: `t-${caseId}`, itemId: 'y' },
    note: '',
    createdAt: 1,
  };
  tables.cases.push(caseRecord);
  tables.boards.push(board);
  tables.maps.push({ ...newMap(caseId), id: `m-${caseId}` });
  tables.timelines.push({ ...newTimeline(caseId), id: `t-${caseId}` });
  tables.events.push({ ...newCaseEvent(caseId, { title: 'Spotkanie' }), id: `ev-${caseId}` });
  tables.links.push(link);
  tables.images.push(imageRecord(caseId));
  tables.media.push(mediaRecord(caseId));
}

export interface SampleFolder {
  tables: FolderTables;
  caseDirs: CaseDirs;
}

/**
 * Two cases, one in "quovra" and one in an outside folder (its virtual
 * folder in `caseDirs`), each with a record of every case table, and the
 * registry and one setting.
 */
export function sampleFolder(): SampleFolder {
  const tables = emptyFolderTables();
  caseRecords(tables, caseWith('c-wewn', 'Sprawa wewnętrzna'));
  caseRecords(tables, caseWith('c-zewn', 'Sprawa zewnętrzna'));
  tables.persons.push({ ...newPerson({ firstName: 'Jan' }), id: 'p1' });
  tables.places.push({ ...newPlace({ name: 'Dom' }), id: 'pl1' });
  tables.images.push(imageRecord(null));
  const setting: SettingsRecord = { key: 'bts', value: [{ id: 's1' }] };
  tables.settings.push(setting);
  const caseDirs: CaseDirs = new Map([
    ['c-wewn', 'quovra/sprawa-wewnetrzna--c-wewn'],
    ['c-zewn', externalCaseDir('c-zewn')],
  ]);
  return { tables, caseDirs };
}

/** Writes every record of the tables into the folder, outside case folders through their routes. */
export function putTables(fs: MemoryFolderFs, tables: FolderTables, caseDirs: CaseDirs, routing: RoutingFs): void {
  const at = (relative: string) => routing.resolve(`${ROOT}/${relative}`);
  for (const table of Object.keys(tables) as FolderTable[]) {
    for (const record of tables[table]) putRecord(fs, table, record as FolderRecords[typeof table], caseDirs, at);
  }
}

export interface SampleSetup extends SampleFolder {
  memory: MemoryFolderFs;
  fs: RoutingFs;
}

/** The sample folder written into a fresh in-memory folder, its outside case routed. */
export function sampleSetup(): SampleSetup {
  const memory = new MemoryFolderFs(ROOT, OUTSIDE);
  const fs = new RoutingFs(memory, ROOT);
  fs.route('c-zewn', OUTSIDE);
  const sample = sampleFolder();
  putTables(memory, sample.tables, sample.caseDirs, fs);
  return { memory, fs, ...sample };
}
