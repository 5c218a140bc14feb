// What an archive carries besides the records of its scope: the persons,
// places and links those records name, and the case each image and recording
// is written under.
import type { Board } from '../model/boardRecords';
import { placeIdOfItem } from '../model/activityText';
import { db } from '../model/localDatabase';
import type { CaseEvent, Link, MapDocument, MediaRecord, Person, Place, Timeline } from '../model/registryRecords';
import { endpointCaseMap } from './archiveLinks';

type Ids = Set<string>;

const addAll = (ids: Ids, values: readonly string[] | undefined) => {
  for (const value of values ?? []) ids.add(value);
};

/** The records of the ids that exist, in the ids' order. */
async function existing<T>(table: { bulkGet(keys: string[]): Promise<(T | undefined)[]> }, ids: Iterable<string>): Promise<T[]> {
  const found = await table.bulkGet([...ids]);
  return found.filter((record): record is T => record !== undefined);
}

/**
 * The persons the records name: by person cards, chronicle filters, the
 * mentions of every board element, map shape and timeline item, and the
 * events' persons; then the persons named in their relations (one level).
 */
export async function collectArchivePersons(
  boards: readonly Board[],
  maps: readonly MapDocument[],
  timelines: readonly Timeline[],
  events: readonly CaseEvent[],
): Promise<Person[]> {
  const ids: Ids = new Set();
  for (const board of boards) {
    for (const element of board.elements) {
      if (element.kind === 'person') ids.add(element.personId);
      if (element.kind === 'chronicleCard' && element.filter.personId !== undefined) ids.add(element.filter.personId);
      addAll(ids, element.mentions);
    }
  }
  for (const map of maps) for (const shape of map.shapes) addAll(ids, shape.mentions);
  for (const timeline of timelines) for (const item of timeline.events) addAll(ids, item.mentions);
  for (const event of events) addAll(ids, event.personIds);
  const named = await existing<Person>(db.persons, ids);
  const related: Ids = new Set();
  for (const person of named) {
    for (const relation of person.relations) if (!ids.has(relation.personId)) related.add(relation.personId);
  }
  return [...named, ...(await existing<Person>(db.persons, related))];
}

/** The place ids the records name, first met first. */
export function referencedPlaceIds(
  boards: readonly Board[],
  maps: readonly MapDocument[],
  timelines: readonly Timeline[],
  links: readonly Link[],
  events: readonly CaseEvent[],
): string[] {
  const ids: Ids = new Set();
  const addItem = (itemId: string | undefined) => {
    const placeId = itemId === undefined ? null : placeIdOfItem(itemId);
    if (placeId !== null) ids.add(placeId);
  };
  for (const board of boards) {
    for (const element of board.elements) {
      addAll(ids, element.places);
      if (element.kind === 'placeCard') ids.add(element.placeId);
      if (element.kind === 'connection') {
        addItem(element.fromItem);
        addItem(element.toItem);
      }
      if (element.kind === 'chronicleCard' && element.filter.placeId !== undefined) ids.add(element.filter.placeId);
    }
  }
  for (const map of maps) {
    for (const shape of map.shapes) addAll(ids, shape.places);
    addAll(ids, map.placeIds);
  }
  for (const timeline of timelines) for (const item of timeline.events) addAll(ids, item.places);
  for (const link of links) {
    for (const end of [link.a, link.b]) if (end.type === 'mapShape') addItem(end.itemId);
  }
  for (const event of events) if (event.placeId !== null) ids.add(event.placeId);
  return [...ids];
}

export function collectArchivePlaces(
  boards: readonly Board[],
  maps: readonly MapDocument[],
  timelines: readonly Timeline[],
  links: readonly Link[],
  events: readonly CaseEvent[],
): Promise<Place[]> {
  return existing<Place>(db.places, referencedPlaceIds(boards, maps, timelines, links, events));
}

/**
 * The links of the cases whose two ends are among the records, and the
 * places: the given ones, or those the records and all the cases' links name.
 */
export async function collectArchiveLinks(
  caseIds: readonly string[],
  boards: readonly Board[],
  maps: readonly MapDocument[],
  timelines: readonly Timeline[],
  events: readonly CaseEvent[],
  givenPlaces?: readonly Place[],
): Promise<{ links: Link[]; places: Place[] }> {
  const caseLinks = await db.links.where('caseId').anyOf([...caseIds]).toArray();
  const places = givenPlaces ? [...givenPlaces] : await collectArchivePlaces(boards, maps, timelines, caseLinks, events);
  const endpoints = endpointCaseMap(boards, maps, timelines, places);
  const links = caseLinks.filter((link) => endpoints.caseOf(link.a) !== undefined && endpoints.caseOf(link.b) !== undefined);
  return { links, places };
}

/**
 * The case a recording is written under: its own when a board in that case
 * plays it, else the case of the first board that does; its own when none does.
 */
export function mediaCaseOf(media: Pick<MediaRecord, 'id' | 'caseId'>, boards: readonly Board[]): string {
  let first: string | null = null;
  for (const board of boards) {
    if (!board.elements.some((element) => element.kind === 'recording' && element.mediaId === media.id)) continue;
    if (board.caseId === media.caseId) return media.caseId;
    first ??= board.caseId;
  }
  return first ?? media.caseId;
}

/**
 * The case an image is written under, from its users (photo cards' boards,
 * timelines with an item showing it, events with it as their photo): its own
 * case when a user lies in it, else the first user's; null without users.
 */
export function imageCaseOf(
  imageId: string,
  caseId: string | null,
  boards: readonly Board[],
  timelines: readonly Timeline[],
  events: readonly CaseEvent[],
): string | null {
  return imageCaseFinder(boards, timelines, events)(imageId, caseId);
}

/**
 * `imageCaseOf` for many images of the same records, which are gone through
 * once: the cases of each image's users, in the order `imageCaseOf` meets them.
 */
export function imageCaseFinder(
  boards: readonly Board[],
  timelines: readonly Timeline[],
  events: readonly CaseEvent[],
): (imageId: string, caseId: string | null) => string | null {
  const users = new Map<string, string[]>();
  const addUser = (imageId: string, userCase: string) => {
    const cases = users.get(imageId);
    if (cases === undefined) users.set(imageId, [userCase]);
    else cases.push(userCase);
  };
  for (const board of boards) {
    const shown = new Set<string>();
    for (const element of board.elements) if (element.kind === 'photo') shown.add(element.imageId);
    for (const imageId of shown) addUser(imageId, board.caseId);
  }
  for (const timeline of timelines) {
    const shown = new Set<string>();
    for (const item of timeline.events) if (item.imageId !== null) shown.add(item.imageId);
    for (const imageId of shown) addUser(imageId, timeline.caseId);
  }
  for (const event of events) if (event.photoImageId !== null) addUser(event.photoImageId, event.caseId);
  return (imageId, caseId) => {
    const cases = users.get(imageId) ?? [];
    if (caseId !== null && cases.includes(caseId)) return caseId;
    return cases[0] ?? null;
  };
}
