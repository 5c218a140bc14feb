// Which files hold a record in the storage folder, relative to the root.
import type { Case } from '../model/boardRecords';
import type { DatabaseRecords } from '../model/localDatabase';
import type { ImageRecord, MediaRecord, Person, Place, SettingsRecord } from '../model/registryRecords';
import { imageExt } from '../media/imageMimeTypes';
import { mediaExt } from '../media/mediaTypes';
import { CASE_RECORD_FILE, caseDirOf, checkCasePath, defaultCaseDir, settingsFileName, type CaseDirs } from './caseFolders';
import { escapeId } from './escapeId';

export { imageExt };

/** The mirrored tables, in the order the mirror and the loader go through them. */
export const FOLDER_TABLES = [
  'cases',
  'boards',
  'images',
  'persons',
  'maps',
  'settings',
  'timelines',
  'links',
  'places',
  'events',
  'media',
] as const;

export type FolderTable = (typeof FOLDER_TABLES)[number];

/** The record each mirrored table holds: the one its table in the database holds. */
export type FolderRecords = DatabaseRecords;

export const REGISTRY_DIR = 'kartoteka';
export const SETTINGS_DIR = 'ustawienia';

/** The folder, inside its case folder, of each case-owned table. */
const CASE_TABLE_DIRS = {
  boards: 'tablice',
  maps: 'mapy',
  timelines: 'osie',
  events: 'wydarzenia',
  links: 'powiazania',
  images: 'zdjecia',
  media: 'nagrania',
} as const;

/**
 * The record's files relative to the root: the record file first and, for
 * images and recordings, the file of their bytes second. Fails for a case
 * without a folder or with an unsafe one.
 */
export function recordPaths<T extends FolderTable>(table: T, record: FolderRecords[T], caseDirs: CaseDirs): string[] {
  const jsonIn = (folder: string, id: string) => `${folder}/${escapeId(id)}.json`;
  switch (table) {
    case 'cases': {
      const { id, name } = record as Case;
      return [`${checkCasePath(caseDirs.get(id) ?? defaultCaseDir({ id, name }))}/${CASE_RECORD_FILE}`];
    }
    case 'persons':
      return [jsonIn(`${REGISTRY_DIR}/osoby`, (record as Person).id)];
    case 'places':
      return [jsonIn(`${REGISTRY_DIR}/miejsca`, (record as Place).id)];
    case 'settings':
      return [`${SETTINGS_DIR}/${settingsFileName((record as SettingsRecord).key)}`];
    case 'images': {
      const image = record as ImageRecord;
      const folder =
        image.caseId === null ? `${REGISTRY_DIR}/${CASE_TABLE_DIRS.images}` : `${caseDirOf(caseDirs, image.caseId)}/${CASE_TABLE_DIRS.images}`;
      return [jsonIn(folder, image.id), `${folder}/${escapeId(image.id)}.${imageExt(image.mime)}`];
    }
    case 'media': {
      const media = record as MediaRecord;
      const folder = `${caseDirOf(caseDirs, media.caseId)}/${CASE_TABLE_DIRS.media}`;
      return [jsonIn(folder, media.id), `${folder}/${escapeId(media.id)}.${mediaExt(media.mime)}`];
    }
    default: {
      const owned = record as { id: string; caseId: string };
      const folder = CASE_TABLE_DIRS[table as keyof typeof CASE_TABLE_DIRS];
      return [jsonIn(`${caseDirOf(caseDirs, owned.caseId)}/${folder}`, owned.id)];
    }
  }
}
