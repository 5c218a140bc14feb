// Which archive records duplicate stored ones: they are not written again and
// keep their ids, so the archive's references land on the stored records.
import type { ArchiveData } from './archiveSchema';
import { identicalRecords } from './canonicalJson';

type Identified = { id: string };
type ArchiveEvent = ArchiveData['events'][number];

function duplicatesOf<R extends Identified>(archive: readonly R[], stored: readonly Identified[]): Set<string> {
  const byId = new Map(stored.map((record) => [record.id, record]));
  const duplicates = new Set<string>();
  for (const record of archive) {
    const same = byId.get(record.id);
    if (same !== undefined && identicalRecords(record, same)) duplicates.add(record.id);
  }
  return duplicates;
}

/** Image ids that a board photo, a timeline item or a case event of the archive uses. */
function imagesUsedOutsideRegistry(data: ArchiveData): Set<string> {
  const used = new Set<string>();
  for (const board of data.boards) {
    for (const element of board.elements) if (element.kind === 'photo') used.add(element.imageId);
  }
  for (const timeline of data.timelines) {
    for (const item of timeline.events) if (item.imageId !== null) used.add(item.imageId);
  }
  for (const event of data.events) if (event.photoImageId !== null) used.add(event.photoImageId);
  return used;
}

/**
 * The ids of archive persons and places identical to stored ones of the same
 * id, and of the images that only such duplicates use.
 */
export function dedupeIds(
  data: ArchiveData,
  storedPersons: readonly Identified[],
  storedPlaces: readonly Identified[],
  storedImageIds: ReadonlySet<string>,
): Set<string> {
  const duplicates = new Set([...duplicatesOf(data.persons, storedPersons), ...duplicatesOf(data.places, storedPlaces)]);
  // Image id → whether every archive person and place whose photo it is is a duplicate.
  const onlyDuplicateOwners = new Map<string, boolean>();
  for (const owner of [...data.persons, ...data.places]) {
    if (owner.photoImageId === null) continue;
    const before = onlyDuplicateOwners.get(owner.photoImageId) ?? true;
    onlyDuplicateOwners.set(owner.photoImageId, before && duplicates.has(owner.id));
  }
  const usedElsewhere = imagesUsedOutsideRegistry(data);
  for (const image of data.images) {
    if (
      image.caseId === null &&
      storedImageIds.has(image.id) &&
      onlyDuplicateOwners.get(image.id) === true &&
      !usedElsewhere.has(image.id)
    ) {
      duplicates.add(image.id);
    }
  }
  return duplicates;
}

export interface ArchiveRegistryIds {
  persons: ReadonlySet<string>;
  places: ReadonlySet<string>;
  images: ReadonlySet<string>;
}

/** The event with its person, place and photo reduced to those the archive holds. */
function reducedEvent(event: ArchiveEvent, archive: ArchiveRegistryIds): ArchiveEvent {
  return {
    ...event,
    placeId: event.placeId !== null && archive.places.has(event.placeId) ? event.placeId : null,
    personIds: event.personIds.filter((id) => archive.persons.has(id)),
    photoImageId: event.photoImageId !== null && archive.images.has(event.photoImageId) ? event.photoImageId : null,
  };
}

/**
 * For a board archive going into an existing case: the ids of archive events
 * that the case already holds unchanged, naming only duplicates.
 */
export function duplicateEventIds(
  archiveEvents: readonly ArchiveEvent[],
  targetEvents: readonly Identified[],
  keep: ReadonlySet<string>,
  archive: ArchiveRegistryIds,
): Set<string> {
  const stored = new Map(targetEvents.map((event) => [event.id, event]));
  const duplicates = new Set<string>();
  for (const event of archiveEvents) {
    const same = stored.get(event.id);
    if (same === undefined) continue;
    const reduced = reducedEvent(event, archive);
    const named = [...reduced.personIds, reduced.placeId, reduced.photoImageId].filter((id) => id !== null);
    if (named.every((id) => keep.has(id)) && identicalRecords(reduced, same)) duplicates.add(event.id);
  }
  return duplicates;
}
