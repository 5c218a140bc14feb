// The one database transaction of an import: it reads what is stored,
// decides duplicates and new ids, checks the limits and writes every record
// of the archive, or nothing at all.
import type { Board, Case } from '../model/boardRecords';
import { MAX_BTS_STATIONS, MAX_EVENTS_PER_CASE, MAX_LINKS_PER_CASE, MAX_PLACES } from '../model/limits';
import { imagesSettled } from '../model/imageArrivals';
import { db } from '../model/localDatabase';
import {
  SETTINGS_KEYS,
  type BtsStation,
  type CaseEvent,
  type ImageRecord,
  type Link,
  type MapDocument,
  type Person,
  type Place,
  type Timeline,
} from '../model/registryRecords';
import { withQuotaCheck } from '../model/storageFull';
import { sanitizeBtsStations } from '../maps/btsStations';
import { linksOverCaseLimit } from './archiveLinks';
import type { ArchiveData } from './archiveSchema';
import { countCaseLinks } from './countCaseLinks';
import { dedupeIds, duplicateEventIds } from './dedupeIds';
import {
  CASE_NOT_FOUND_MESSAGE,
  ImportError,
  TOO_MANY_STATIONS_MESSAGE,
  tooManyEventsMessage,
  tooManyLinksMessage,
  tooManyPlacesMessage,
} from './importError';
import type { ImportTarget, PreparedImport } from './prepareImport';
import { remapIds } from './remapIds';
import { stationIdentity } from './stationIdentity';

/** What the transaction wrote, as the stores take it. */
export interface WrittenRecords {
  cases: Case[];
  boards: Board[];
  persons: Person[];
  maps: MapDocument[];
  timelines: Timeline[];
  links: Link[];
  places: Place[];
  events: CaseEvent[];
  /** The stations added to the stored list. */
  stations: BtsStation[];
  /** The ids of the images written. */
  imageIds: string[];
  /** The recordings to store after the transaction, without `file`, each with its bytes or null. */
  media: { record: ArchiveData['media'][number]; blob: Blob | null }[];
}

/** The records' ids, in order. */
export const idsOf = (records: readonly { id: string }[]): string[] => records.map((record) => record.id);

/** Every id stored in any table, of records and of the items inside boards, maps and timelines. */
async function storedIds(): Promise<{ ids: Set<string>; persons: Person[]; places: Place[]; imageIds: Set<string> }> {
  const [cases, imageKeys, persons, boards, maps, timelines, linkKeys, eventKeys, mediaKeys, places] = await Promise.all([
    db.cases.toCollection().primaryKeys(),
    db.images.toCollection().primaryKeys(),
    db.persons.toArray(),
    db.boards.toArray(),
    db.maps.toArray(),
    db.timelines.toArray(),
    db.links.toCollection().primaryKeys(),
    db.events.toCollection().primaryKeys(),
    db.media.toCollection().primaryKeys(),
    db.places.toArray(),
  ]);
  const ids = new Set<string>([...cases, ...imageKeys, ...idsOf(persons), ...linkKeys, ...eventKeys, ...mediaKeys]);
  for (const board of boards) {
    ids.add(board.id);
    for (const element of board.elements) ids.add(element.id);
    for (const extra of board.extraElements ?? []) if (typeof extra.id === 'string') ids.add(extra.id);
  }
  for (const map of maps) {
    ids.add(map.id);
    for (const shape of map.shapes) ids.add(shape.id);
  }
  for (const timeline of timelines) {
    ids.add(timeline.id);
    for (const item of timeline.events) ids.add(item.id);
  }
  return { ids, persons, places, imageIds: new Set(imageKeys) };
}

/**
 * Fails when a case would hold more events than allowed: the archive's, the
 * items that become events, and the target's own. An item whose event is not
 * in the archive loses its link to it, and so becomes an event as well.
 */
function checkEventLimit(data: ArchiveData, duplicates: ReadonlySet<string>, stored: ReadonlyMap<string, number>): void {
  const counts = new Map(stored);
  const add = (caseId: string) => counts.set(caseId, (counts.get(caseId) ?? 0) + 1);
  const archiveEvents = new Set(idsOf(data.events));
  for (const event of data.events) if (!duplicates.has(event.id)) add(event.caseId);
  for (const timeline of data.timelines) {
    for (const item of timeline.events) {
      if (item.sourceEventId === undefined || !archiveEvents.has(item.sourceEventId)) add(timeline.caseId);
    }
  }
  if ([...counts.values()].some((count) => count > MAX_EVENTS_PER_CASE)) {
    throw new ImportError(tooManyEventsMessage(MAX_EVENTS_PER_CASE));
  }
}

/** The map's station references to a left-out station pointed at the stored one of the same identity. */
function pointAtStoredStations(map: ArchiveData['maps'][number], storedFor: ReadonlyMap<string, string>): ArchiveData['maps'][number] {
  if (map.bts === undefined || storedFor.size === 0) return map;
  const to = (id: string) => storedFor.get(id) ?? id;
  const { visible, colors } = map.bts;
  const bts = { ...map.bts, visible: Array.isArray(visible) ? [...new Set(visible.map(to))] : visible };
  if (colors !== undefined) bts.colors = Object.fromEntries(Object.entries(colors).map(([id, color]) => [to(id), color]));
  return { ...map, bts };
}

/**
 * Runs the transaction over all eleven tables: every check fails it with its
 * message before anything is written, and any failure leaves the database as
 * it was. Only database calls are awaited inside it; the bytes were read before.
 */
export async function importTransaction(prepared: PreparedImport, target: ImportTarget): Promise<WrittenRecords> {
  // An image still on its way from the storage folder would not count as taken.
  await imagesSettled();
  return withQuotaCheck(() =>
    db.transaction('rw', db.tables, async () => {
      const source = prepared.data;
      if (target.kind === 'existing' && (await db.cases.get(target.caseId)) === undefined) {
        throw new ImportError(CASE_NOT_FOUND_MESSAGE);
      }
      const stored = await storedIds();
      const existing = stored.ids;

      const keep = dedupeIds(source, stored.persons, stored.places, stored.imageIds);
      const storedEventCounts = new Map<string, number>();
      if (target.kind === 'existing') {
        const targetEvents = await db.events.where('caseId').equals(target.caseId).toArray();
        storedEventCounts.set(target.caseId, targetEvents.length);
        const archive = {
          persons: new Set(idsOf(source.persons)),
          places: new Set(idsOf(source.places)),
          images: new Set(idsOf(source.images)),
        };
        for (const id of duplicateEventIds(source.events, targetEvents, keep, archive)) keep.add(id);
      }
      checkEventLimit(source, keep, storedEventCounts);

      const newPlaces = source.places.filter((place) => !keep.has(place.id)).length;
      if (stored.places.length + newPlaces > MAX_PLACES) throw new ImportError(tooManyPlacesMessage(MAX_PLACES));
      for (const place of stored.places) existing.add(place.id);

      const storedStations = sanitizeBtsStations((await db.settings.get(SETTINGS_KEYS.bts))?.value);
      const storedByIdentity = new Map(storedStations.map((station) => [stationIdentity(station), station.id]));
      /** Left-out archive station id → the stored station of its identity. */
      const storedFor = new Map<string, string>();
      const remaining = (source.btsStations ?? []).filter((station) => {
        const same = storedByIdentity.get(stationIdentity(station));
        if (same !== undefined) storedFor.set(station.id, same);
        return same === undefined;
      });
      if (storedStations.length + remaining.length > MAX_BTS_STATIONS) throw new ImportError(TOO_MANY_STATIONS_MESSAGE);
      for (const station of storedStations) existing.add(station.id);

      const withStations = source.btsStations === undefined ? source : { ...source, btsStations: remaining };
      const remapped = remapIds(withStations, existing, keep);
      const maps = remapped.maps.map((map) => pointAtStoredStations(map, storedFor)) as MapDocument[];
      const persons = remapped.persons.filter((person) => !keep.has(person.id)) as Person[];
      const places = remapped.places.filter((place) => !keep.has(place.id)) as Place[];
      const events = remapped.events.filter((event) => !keep.has(event.id)) as CaseEvent[];
      const links = remapped.links as Link[];

      const linkCounts = new Map<string, number>();
      if (target.kind === 'existing') linkCounts.set(target.caseId, await countCaseLinks(target.caseId));
      if (linksOverCaseLimit(links, linkCounts)) throw new ImportError(tooManyLinksMessage(MAX_LINKS_PER_CASE));

      const stations = (remapped.btsStations ?? []) as BtsStation[];
      const timelines = remapped.timelines as Timeline[];
      const cases = remapped.cases as Case[];
      const boards = remapped.boards as Board[];
      // Images are written as the archive lists them: no creation time.
      const images = remapped.images
        .map(({ id, caseId, mime, width, height, name }, index) => ({ id, caseId, blob: prepared.imageBlobs[index], mime, width, height, name }))
        .filter((_image, index) => !keep.has(source.images[index].id));

      // Asked for all at once, in this order: the transaction runs them one
      // after another without waiting for each table's answer in between.
      await Promise.all([
        db.timelines.bulkPut(timelines),
        db.links.bulkPut(links),
        db.maps.bulkPut(maps),
        stations.length > 0 ? db.settings.put({ key: SETTINGS_KEYS.bts, value: [...storedStations, ...stations] }) : null,
        db.cases.bulkPut(cases),
        db.boards.bulkPut(boards),
        db.persons.bulkPut(persons),
        db.places.bulkPut(places),
        db.events.bulkPut(events),
        db.images.bulkPut(images as ImageRecord[]),
      ]);

      const media = remapped.media.map(({ file: _file, ...record }, index) => ({ record, blob: prepared.mediaBlobs[index] }));
      return { cases, boards, persons, maps, timelines, links, places, events, stations, imageIds: idsOf(images), media };
    }),
  );
}
