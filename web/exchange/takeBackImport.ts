// An archive import given up after its transaction: every record it wrote is
// deleted again in one transaction, and the recordings' files it stored are
// removed after their records, so that no trace is left of what it was
// bringing in and no record is left without its file.
import { db } from '../model/localDatabase';
import { SETTINGS_KEYS, type MediaRecord } from '../model/registryRecords';
import { storageBackendStore } from '../model/storageBackendStore';
import { sanitizeBtsStations } from '../maps/btsStations';
import { idsOf, type WrittenRecords } from './importTransaction';

/** Deletes what the transaction wrote and the recordings stored since (`stored`, records and files). */
export async function takeBackImport(written: WrittenRecords, stored: readonly MediaRecord[]): Promise<void> {
  const added = new Set(idsOf(written.stations));
  await db.transaction('rw', db.tables, async () => {
    await Promise.all([
      db.cases.bulkDelete(idsOf(written.cases)),
      db.boards.bulkDelete(idsOf(written.boards)),
      db.persons.bulkDelete(idsOf(written.persons)),
      db.maps.bulkDelete(idsOf(written.maps)),
      db.timelines.bulkDelete(idsOf(written.timelines)),
      db.links.bulkDelete(idsOf(written.links)),
      db.places.bulkDelete(idsOf(written.places)),
      db.events.bulkDelete(idsOf(written.events)),
      db.images.bulkDelete(written.imageIds),
      db.media.bulkDelete(idsOf(stored)),
    ]);
    if (added.size === 0) return;
    const kept = sanitizeBtsStations((await db.settings.get(SETTINGS_KEYS.bts))?.value).filter((station) => !added.has(station.id));
    // No list at all is what an empty one was before the import.
    if (kept.length === 0) await db.settings.delete(SETTINGS_KEYS.bts);
    else await db.settings.put({ key: SETTINGS_KEYS.bts, value: kept });
  });
  const api = storageBackendStore.getState().api;
  if (api === null) return;
  for (const record of stored) {
    await api.removeMediaFile(record).catch((failure: unknown) => console.warn('Nie usunięto pliku nagrania porzuconego importu', record.id, failure));
  }
}
