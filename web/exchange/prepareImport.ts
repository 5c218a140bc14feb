// Getting an archive's records ready to be written: where they go (an
// existing case or the archive's own cases), what earlier versions left to
// convert, and the bytes of each image and recording.
import type { Board } from '../model/boardRecords';
import { repairBoardParents } from '../model/boardTree';
import { MAX_PLACES } from '../model/limits';
import { convertDatedTagsToEvents, mergeDatedTagConversion, stripDatedTags } from '../model/migrations/datedTagConversion';
import { convertMarkersToPlaces, mergeMarkerConversion } from '../model/migrations/markerConversion';
import type { CaseEvent, Link, MapDocument, Place, Timeline } from '../model/registryRecords';
import { imageCaseFinder } from './archiveCollectors';
import type { ArchiveData } from './archiveSchema';
import { DAMAGED_ARCHIVE_MESSAGE, ImportError } from './importError';
import type { ArchiveContents } from './readArchive';

/** Where an archive goes: new cases, or (a board archive) one existing case. */
export type ImportTarget = { kind: 'new' } | { kind: 'existing'; caseId: string };

/** The records to write and, in the order of their lists, the bytes of each image and recording. */
export interface PreparedImport {
  data: ArchiveData;
  /** One per image of `data.images`. */
  imageBlobs: Blob[];
  /** One per recording of `data.media`; null when the archive has no bytes for it. */
  mediaBlobs: (Blob | null)[];
}

type ArchiveImage = ArchiveData['images'][number];
type ArchiveMedia = ArchiveData['media'][number];

/** Image ids a board photo, a timeline item or a case event uses. */
function imagesInUse(data: ArchiveData): Set<string> {
  const used = new Set<string>();
  for (const board of data.boards) for (const element of board.elements) if (element.kind === 'photo') used.add(element.imageId);
  for (const timeline of data.timelines) for (const item of timeline.events) if (item.imageId !== null) used.add(item.imageId);
  for (const event of data.events) if (event.photoImageId !== null) used.add(event.photoImageId);
  return used;
}

/** A board archive into an existing case: everything of a case goes into it; persons, places and stations as they are. */
function intoExistingCase(data: ArchiveData, caseId: string): ArchiveData {
  const boardIds = new Set(data.boards.map((board) => board.id));
  const boards = data.boards.map((board) => ({
    ...board,
    caseId,
    parentBoardId: board.parentBoardId !== null && boardIds.has(board.parentBoardId) ? board.parentBoardId : null,
  }));
  const used = imagesInUse(data);
  return {
    ...data,
    cases: [],
    boards: repairBoardParents(boards),
    maps: data.maps.map((map) => ({ ...map, caseId })),
    timelines: data.timelines.map((timeline) => ({ ...timeline, caseId })),
    links: data.links.map((link) => ({ ...link, caseId })),
    events: data.events.map((event) => ({ ...event, caseId })),
    media: data.media.map((media) => ({ ...media, caseId })),
    images: data.images.map((image) => (image.caseId === null && !used.has(image.id) ? image : { ...image, caseId })),
  };
}

type ImageCaseFinder = ReturnType<typeof imageCaseFinder>;

function newCaseImage(
  image: ArchiveImage,
  data: ArchiveData,
  caseOf: ImageCaseFinder,
  caseIds: ReadonlySet<string>,
  registryPhotos: ReadonlySet<string>,
): ArchiveImage {
  const own = image.caseId !== null && caseIds.has(image.caseId);
  const user = caseOf(image.id, image.caseId);
  if (user !== null) return own ? image : { ...image, caseId: user };
  if (image.caseId === null && registryPhotos.has(image.id)) return image;
  const first = data.cases[0];
  if (first === undefined) throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
  return own ? image : { ...image, caseId: first.id };
}

/** The recording in its own case when that is an archive case, else in the case of the first board that plays it; null to drop it. */
function newCaseMedia(media: ArchiveMedia, boards: ArchiveData['boards'], caseIds: ReadonlySet<string>): ArchiveMedia | null {
  if (caseIds.has(media.caseId)) return media;
  const player = boards.find((board) =>
    board.elements.some((element) => element.kind === 'recording' && element.mediaId === media.id),
  );
  return player === undefined ? null : { ...media, caseId: player.caseId };
}

/** The archive's own cases: every record of a case must name one of them. */
function intoNewCases(data: ArchiveData, scope: string): ArchiveData {
  const caseIds = new Set(data.cases.map((record) => record.id));
  if (data.cases.length === 0 && scope !== 'all') throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
  const owned = [...data.boards, ...data.maps, ...data.timelines, ...data.events];
  if (owned.some((record) => !caseIds.has(record.caseId))) throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
  const boards = repairBoardParents(data.boards);
  const registryPhotos = new Set<string>();
  for (const owner of [...data.persons, ...data.places]) if (owner.photoImageId !== null) registryPhotos.add(owner.photoImageId);
  const withBoards = { ...data, boards };
  const caseOf = imageCaseFinder(boards as Board[], data.timelines as Timeline[], data.events as CaseEvent[]);
  return {
    ...withBoards,
    images: data.images.map((image) => newCaseImage(image, withBoards, caseOf, caseIds, registryPhotos)),
    media: data.media.map((media) => newCaseMedia(media, boards, caseIds)).filter((media) => media !== null),
  };
}

/** Markers and areas become places, dated tags of an archive older than case events become events, and the tags go. */
function convertOlderRecords(data: ArchiveData, preEvents: boolean): ArchiveData {
  const markerData = {
    maps: data.maps as MapDocument[],
    boards: data.boards as Board[],
    links: data.links as Link[],
    places: data.places as Place[],
  };
  const markers = convertMarkersToPlaces(markerData, MAX_PLACES - data.places.length);
  let converted = { ...data, ...mergeMarkerConversion(markerData, markers) } as ArchiveData;
  if (preEvents) {
    const persons = new Set(converted.persons.map((person) => person.id));
    const places = new Set(converted.places.map((place) => place.id));
    const tagged = {
      boards: converted.boards as Board[],
      maps: converted.maps as MapDocument[],
      timelines: converted.timelines as Timeline[],
      events: converted.events as CaseEvent[],
    };
    const stays = convertDatedTagsToEvents(tagged, { person: (id) => persons.has(id), place: (id) => places.has(id) });
    converted = { ...converted, ...mergeDatedTagConversion(tagged, stays) } as ArchiveData;
  }
  return stripDatedTags(converted as ArchiveData & { boards: Board[]; maps: MapDocument[]; timelines: Timeline[] }) as ArchiveData;
}

/** The entry as a Blob of the type: a Blob read from the archive is taken as it is (a slice of the file stays one), bytes are copied. */
function entryBlob(bytes: Uint8Array | Blob | undefined, type: string): Blob | null {
  if (bytes === undefined) return null;
  return bytes instanceof Blob ? bytes.slice(0, bytes.size, type) : new Blob([bytes as BlobPart], { type });
}

/**
 * The archive's records made ready for the target, converted, with the bytes
 * of each image and recording looked up by its entry name. Fails with the
 * damaged-file message when records of a new-case import lack their case.
 */
export function prepareImport(contents: ArchiveContents, target: ImportTarget): PreparedImport {
  const { manifest, files, preEvents } = contents;
  const placed = target.kind === 'existing' ? intoExistingCase(manifest.data, target.caseId) : intoNewCases(manifest.data, manifest.scope);
  const data = convertOlderRecords(placed, preEvents);
  const imageBlobs = data.images.map((image) => {
    const blob = entryBlob(files.get(image.file), image.mime);
    if (blob === null) throw new ImportError(DAMAGED_ARCHIVE_MESSAGE);
    return blob;
  });
  const mediaBlobs = data.media.map((media) => (media.file === undefined ? null : entryBlob(files.get(media.file), media.mime)));
  return { data, imageBlobs, mediaBlobs };
}
