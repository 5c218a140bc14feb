// Per-table reads and writes of the local database. Every write is wrapped by
// `withQuotaCheck`; reads are not.
import type { Board, Case } from './boardRecords';
import { imageArrival, imagesSettled } from './imageArrivals';
import { db } from './localDatabase';
import type {
  CaseEvent,
  ImageRecord,
  Link,
  MapDocument,
  MediaRecord,
  Person,
  Place,
  Timeline,
} from './registryRecords';
import { withQuotaCheck } from './storageFull';

export async function dbLoadCasesAndBoards(): Promise<{ cases: Case[]; boards: Board[] }> {
  const [cases, boards] = await Promise.all([db.cases.toArray(), db.boards.toArray()]);
  return { cases, boards };
}

const put =
  <T>(table: () => { put(record: T): PromiseLike<unknown> }) =>
  async (record: T): Promise<void> => {
    await withQuotaCheck(() => table().put(record));
  };

const remove =
  (table: () => { delete(key: string): PromiseLike<unknown> }) =>
  async (id: string): Promise<void> => {
    await withQuotaCheck(() => table().delete(id));
  };

export const dbPutCase = put<Case>(() => db.cases);
export const dbPutBoard = put<Board>(() => db.boards);
export const dbPutImage = put<ImageRecord>(() => db.images);
export const dbPutMedia = put<MediaRecord>(() => db.media);
export const dbPutPerson = put<Person>(() => db.persons);
export const dbPutPlace = put<Place>(() => db.places);
export const dbPutEvent = put<CaseEvent>(() => db.events);
export const dbPutMap = put<MapDocument>(() => db.maps);
export const dbPutTimeline = put<Timeline>(() => db.timelines);
export const dbPutLink = put<Link>(() => db.links);

export const dbDeleteImage = remove(() => db.images);
export const dbDeletePerson = remove(() => db.persons);
export const dbDeletePlace = remove(() => db.places);
export const dbDeleteEvent = remove(() => db.events);
export const dbDeleteMap = remove(() => db.maps);
export const dbDeleteTimeline = remove(() => db.timelines);
export const dbDeleteLink = remove(() => db.links);

export async function dbDeleteLinks(ids: readonly string[]): Promise<void> {
  await withQuotaCheck(() => db.links.bulkDelete([...ids]));
}

export async function dbDeleteBoards(ids: readonly string[]): Promise<void> {
  await withQuotaCheck(() => db.transaction('rw', db.boards, () => db.boards.bulkDelete([...ids])));
}

export function dbGetImage(id: string): Promise<ImageRecord | undefined> {
  const arrival = imageArrival(id);
  return arrival === null ? db.images.get(id) : arrival.then(() => db.images.get(id));
}

export function dbGetMedia(id: string): Promise<MediaRecord | undefined> {
  return db.media.get(id);
}

export const dbLoadMedia = (): Promise<MediaRecord[]> => db.media.toArray();
export const dbLoadPersons = (): Promise<Person[]> => db.persons.toArray();
export const dbLoadPlaces = (): Promise<Place[]> => db.places.toArray();
export const dbLoadEvents = (): Promise<CaseEvent[]> => db.events.toArray();
export function dbLoadImages(): Promise<ImageRecord[]> {
  const settled = imagesSettled();
  return settled === null ? db.images.toArray() : settled.then(() => db.images.toArray());
}
export const dbLoadMaps = (): Promise<MapDocument[]> => db.maps.toArray();
export const dbLoadTimelines = (): Promise<Timeline[]> => db.timelines.toArray();
export const dbLoadLinks = (): Promise<Link[]> => db.links.toArray();

export async function dbGetSetting(key: string): Promise<unknown> {
  const record = await db.settings.get(key);
  return record?.value;
}

export async function dbPutSetting(key: string, value: unknown): Promise<void> {
  await withQuotaCheck(() => db.settings.put({ key, value }));
}
