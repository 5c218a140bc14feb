// The archive file of gathered records: the recordings, the images and the
// manifest, in that order, written as a ZIP file.
import type { Board, Case } from '../model/boardRecords';
import { imagesSettled } from '../model/imageArrivals';
import { db } from '../model/localDatabase';
import type {
  BtsStation,
  CaseEvent,
  ImageMime,
  ImageRecord,
  Link,
  MapDocument,
  Person,
  Place,
  Timeline,
} from '../model/registryRecords';
import { imageExt } from '../media/imageMimeTypes';
import { imageCaseFinder, mediaCaseOf } from './archiveCollectors';
import {
  archiveRecordings,
  collectArchiveMedia,
  mediaEntryName,
  withoutBytes,
  type MediaEntry,
} from './archiveMedia';
import type { ExportLimits } from './exportLimits';
import { createZipWriter } from './zipWriter';

export type ArchiveScope = 'board' | 'case' | 'all';

/** The records an archive carries, in the manifest's order; `btsStations` only when stations are exported. */
export interface ArchiveRecords {
  cases: Case[];
  boards: Board[];
  persons: Person[];
  maps: MapDocument[];
  timelines: Timeline[];
  links: Link[];
  places: Place[];
  events: CaseEvent[];
  btsStations?: BtsStation[];
}

export interface ArchiveResult {
  blob: Blob;
  /** Names of the recordings left out for their size, in the order met. */
  skippedMedia: string[];
}

/** An image as the manifest lists it. */
export interface ImageEntry {
  id: string;
  caseId: string | null;
  mime: ImageMime;
  width: number;
  height: number;
  name: string;
  file: string;
}

export const MANIFEST_ENTRY = 'manifest.json';
export const ARCHIVE_FORMAT = 'quovrant';
export const ARCHIVE_VERSION = 1;

/** Room kept per entry for its local header, data descriptor and directory record. */
const ENTRY_OVERHEAD = 256;
/** Room kept for the end of the directory and what the manifest's compression may add. */
const ARCHIVE_SLACK = 1024;

const encoder = new TextEncoder();
const utf8Length = (text: string) => encoder.encode(text).length;

/** Header, descriptor and directory bytes of one entry: 30 + 16 + 46 and its name twice. */
const entryOverhead = (name: string) => Math.max(ENTRY_OVERHEAD, 92 + 2 * utf8Length(name));

/** The images the records use: cards, timeline items and events, persons, places, then posters; each once. */
function archiveImageIds(records: ArchiveRecords, media: readonly MediaEntry[]): string[] {
  const ids = new Set<string>();
  const add = (id: string | null | undefined) => {
    if (id !== null && id !== undefined) ids.add(id);
  };
  for (const board of records.boards) for (const element of board.elements) if (element.kind === 'photo') add(element.imageId);
  for (const timeline of records.timelines) for (const item of timeline.events) add(item.imageId);
  for (const event of records.events) add(event.photoImageId);
  for (const person of records.persons) add(person.photoImageId);
  for (const place of records.places) add(place.photoImageId);
  for (const entry of media) add(entry.posterImageId);
  return [...ids];
}

function imageEntry(image: ImageRecord, caseOf: ReturnType<typeof imageCaseFinder>, media: readonly MediaEntry[]): ImageEntry {
  const caseId =
    caseOf(image.id, image.caseId) ??
    media.find((entry) => entry.posterImageId === image.id)?.caseId ??
    null;
  return {
    id: image.id,
    caseId,
    mime: image.mime,
    width: image.width,
    height: image.height,
    name: image.name,
    file: `images/${image.id}.${imageExt(image.mime)}`,
  };
}

function manifestText(
  scope: ArchiveScope,
  exportedAt: string,
  records: ArchiveRecords,
  images: readonly ImageEntry[],
  media: readonly MediaEntry[],
): string {
  const { cases, boards, persons, maps, timelines, links, places, events, btsStations } = records;
  const data = {
    cases,
    boards,
    persons,
    maps,
    timelines,
    links,
    places,
    events,
    ...(btsStations !== undefined ? { btsStations } : {}),
    images,
    media,
  };
  return JSON.stringify({ format: ARCHIVE_FORMAT, version: ARCHIVE_VERSION, exportedAt, scope, data });
}

/**
 * Writes the archive: the recordings that fit (smallest first), the images
 * and the compact manifest, deflated, last. Recordings are taken only while
 * the whole file stays within `maxArchive`, reckoned before any is read from
 * the images' sizes and the manifest as if every recording were in it.
 */
export async function buildArchive(scope: ArchiveScope, records: ArchiveRecords, limits: ExportLimits): Promise<ArchiveResult> {
  const now = Date.now();
  const exportedAt = new Date(now).toISOString();
  const recordings = await archiveRecordings(records.boards);
  const drafts = recordings.map((record) => ({ ...withoutBytes(record), caseId: mediaCaseOf(record, records.boards) }));

  const imageIds = archiveImageIds(records, drafts);
  await imagesSettled();
  const images = (await db.images.bulkGet(imageIds)).filter((image): image is ImageRecord => image !== undefined);
  const caseOf = imageCaseFinder(records.boards, records.timelines, records.events);
  const imageEntries = images.map((image) => imageEntry(image, caseOf, drafts));

  const planned = drafts.map((entry) => ({ ...entry, file: mediaEntryName(entry) }));
  let budget = limits.maxArchive - ARCHIVE_SLACK - entryOverhead(MANIFEST_ENTRY);
  budget -= utf8Length(manifestText(scope, exportedAt, records, imageEntries, planned));
  for (const [index, image] of images.entries()) budget -= image.blob.size + entryOverhead(imageEntries[index].file);
  for (const entry of planned) budget -= entryOverhead(entry.file);

  const writer = createZipWriter({ mtime: now });
  const media = await collectArchiveMedia(recordings, drafts, writer, limits, budget);
  for (const [index, image] of images.entries()) await writer.addStored(imageEntries[index].file, image.blob);
  const manifest = manifestText(scope, exportedAt, records, imageEntries, media.entries);
  writer.addDeflated(MANIFEST_ENTRY, encoder.encode(manifest), 6);
  return { blob: writer.finish('application/zip'), skippedMedia: media.skippedMedia };
}
