// Importing an archive: the records prepared, written in one transaction, the
// recordings stored after it, and the stores brought up to date.
import { describeImport } from '../model/activityRecords';
import { recordActivity, sealActivity } from '../model/activityRecording';
import { storeMediaFile } from '../model/mediaFiles';
import { bumpMediaVersion } from '../model/objectUrls';
import { dbPutMedia } from '../model/persistence';
import type { MediaRecord } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { btsStore } from '../maps/btsStore';
import { enteringMaps } from '../maps/mapEntry';
import { mapsStore } from '../maps/mapsStore';
import { bumpLibrary } from '../media/libraryStore';
import { enteringCaseEvents } from '../registry/caseEventEntry';
import { caseEventsStore } from '../registry/caseEventsStore';
import { linksStore } from '../registry/links/linksStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { enteringTimelines } from '../timelines/timelineEntry';
import { timelinesStore } from '../timelines/timelinesStore';
import { flushAllStores } from './flushAllStores';
import { importTransaction, type WrittenRecords } from './importTransaction';
import { prepareImport, type ImportTarget } from './prepareImport';
import { readArchive, type ArchiveContents } from './readArchive';
import { takeBackImport } from './takeBackImport';

export type { ImportTarget } from './prepareImport';

export interface ImportResult {
  /** The target case of an import into an existing case, else the added cases. */
  caseIds: string[];
  boardIds: string[];
  /** Names of the recordings that could not be stored. */
  failedMedia: string[];
}

/**
 * Stores each recording, with its bytes when the archive has them, else as a
 * record alone whose card shows that the file is missing. A recording that
 * fails is kept as a record alone and named in the answer. Once `signal` is
 * aborted it stops, answering the recordings stored so far.
 */
async function storeRecordings(
  media: WrittenRecords['media'],
  signal?: AbortSignal,
): Promise<{ failed: string[]; stored: MediaRecord[]; given: boolean }> {
  const failed: string[] = [];
  const stored: MediaRecord[] = [];
  for (const { record: entry, blob } of media) {
    const record = entry as MediaRecord;
    if (signal?.aborted) return { failed, stored, given: true };
    try {
      if (blob !== null) {
        stored.push(await storeMediaFile(record, blob, undefined, signal));
      } else {
        await dbPutMedia(record);
        stored.push(record);
      }
    } catch (error) {
      if (signal?.aborted) return { failed, stored, given: true };
      console.warn('Nie udało się zapisać nagrania z archiwum', record.id, error);
      failed.push(record.name);
      await dbPutMedia(record).then(
        () => stored.push(record),
        (again: unknown) => console.warn('Nie udało się zapisać rekordu nagrania', record.id, again),
      );
    }
  }
  return { failed, stored, given: false };
}

/** The written records join the stores; they are in the database already, so nothing is scheduled. */
function mergeIntoStores(written: WrittenRecords): void {
  personsStore.getState().importRecords(written.persons);
  // Maps, events and timelines come in through their readers, as from the database.
  mapsStore.getState().importMaps(enteringMaps(written.maps, 'archiwum'));
  // Events before timelines: the timelines' items find the events they mirror.
  caseEventsStore.getState().importRecords(enteringCaseEvents(written.events, 'archiwum'));
  timelinesStore.getState().importTimelines(enteringTimelines(written.timelines, 'archiwum'));
  linksStore.getState().importRecords(written.links);
  placesStore.getState().importRecords(written.places);
  btsStore.getState().importStations(written.stations);
}

/**
 * Imports the archive (a file, or contents already read) into new cases or an
 * existing one. Throws `ImportError` with the message to show, or another error.
 * Once `signal` is aborted (the window closes without waiting) before the
 * recordings are all stored, the import is taken back whole and fails with
 * the signal's reason: nothing of what it brought stays.
 */
export async function importArchive(
  fileOrContents: Blob | ArchiveContents,
  target: ImportTarget,
  signal?: AbortSignal,
): Promise<ImportResult> {
  // Once prepared, the images and recordings are Blobs: nothing here keeps the contents longer.
  const prepared = prepareImport(fileOrContents instanceof Blob ? await readArchive(fileOrContents) : fileOrContents, target);
  await flushAllStores();
  signal?.throwIfAborted();
  const written = await importTransaction(prepared, target);

  const { failed: failedMedia, stored, given } = await storeRecordings(written.media, signal);
  if (given) {
    await takeBackImport(written, stored);
    throw signal!.reason;
  }
  if (written.media.length > 0) bumpMediaVersion();
  workspaceStore.getState().importLoaded(written.cases, written.boards);
  mergeIntoStores(written);
  bumpLibrary();
  sealActivity();
  recordActivity(() => describeImport(written.cases, written.boards));
  return {
    caseIds: target.kind === 'existing' ? [target.caseId] : written.cases.map((record) => record.id),
    boardIds: written.boards.map((board) => board.id),
    failedMedia,
  };
}
