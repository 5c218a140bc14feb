// Deleting a case with everything that belongs only to it. Images and
// recordings still used by another case move to that case; photos used only by
// the registry lose their case. One read-write transaction: all or nothing.
import { elementList } from './boardEntry';
import type { Board } from './boardRecords';
import { imagesSettled } from './imageArrivals';
import { db } from './localDatabase';
import type { ImageRecord, MediaRecord } from './registryRecords';
import { withQuotaCheck } from './storageFull';

export interface DeletedCaseFiles {
  /** Ids of the deleted image records. */
  images: string[];
  /** Ids of the deleted media records. */
  media: string[];
}

/** Walks `records` in order and claims each not yet claimed id for the record's case. */
function claimFrom<T extends { caseId: string }>(
  records: readonly T[],
  caseId: string,
  candidates: ReadonlySet<string>,
  claims: Map<string, string>,
  idsOf: (record: T) => Iterable<string | null | undefined>,
): void {
  for (const record of records) {
    if (record.caseId === caseId) continue;
    for (const id of idsOf(record)) {
      if (id && candidates.has(id) && !claims.has(id)) claims.set(id, record.caseId);
    }
  }
}

function* elementsOfKind(board: Board, kind: string): Generator<Record<string, unknown>> {
  for (const entry of elementList(board.elements)) {
    const element = entry as Record<string, unknown> | null;
    if (element && element.kind === kind) yield element;
  }
}

export async function dbDeleteCase(caseId: string): Promise<DeletedCaseFiles> {
  // The case's images still on their way from the storage folder go with it too.
  await imagesSettled();
  const tables = [db.cases, db.boards, db.images, db.persons, db.maps, db.timelines, db.links, db.places, db.events, db.media];
  return withQuotaCheck(() =>
    db.transaction('rw', tables, async () => {
      const images: ImageRecord[] = await db.images.where('caseId').equals(caseId).toArray();
      const media: MediaRecord[] = await db.media.where('caseId').equals(caseId).toArray();
      const imageIds = new Set(images.map((image) => image.id));
      const mediaIds = new Set(media.map((record) => record.id));
      const imageClaims = new Map<string, string>();
      const mediaClaims = new Map<string, string>();
      let otherBoards: Board[] | null = null;
      const boardsOfOtherCases = async (): Promise<Board[]> => {
        otherBoards ??= await db.boards.toArray();
        return otherBoards;
      };

      if (media.length > 0) {
        claimFrom(await boardsOfOtherCases(), caseId, mediaIds, mediaClaims, function* (board) {
          for (const element of elementsOfKind(board, 'recording')) yield element.mediaId as string | undefined;
        });
        for (const record of media) {
          const claimedBy = mediaClaims.get(record.id);
          const poster = record.posterImageId;
          if (claimedBy !== undefined && poster && imageIds.has(poster) && !imageClaims.has(poster)) {
            imageClaims.set(poster, claimedBy);
          }
        }
      }

      if (images.length > 0) {
        claimFrom(await boardsOfOtherCases(), caseId, imageIds, imageClaims, function* (board) {
          for (const element of elementsOfKind(board, 'photo')) yield element.imageId as string | undefined;
        });
        claimFrom(await db.timelines.toArray(), caseId, imageIds, imageClaims, function* (timeline) {
          for (const item of timeline.events ?? []) yield item?.imageId;
        });
        claimFrom(await db.events.toArray(), caseId, imageIds, imageClaims, (event) => [event.photoImageId]);
      }

      const deletedMedia: string[] = [];
      for (const record of media) {
        const claimedBy = mediaClaims.get(record.id);
        if (claimedBy === undefined) deletedMedia.push(record.id);
        else await db.media.put({ ...record, caseId: claimedBy });
      }
      await db.media.bulkDelete(deletedMedia);

      const deletedImages: string[] = [];
      if (images.length > 0) {
        const registryPhotos = new Set<string>();
        for (const person of await db.persons.toArray()) if (person.photoImageId) registryPhotos.add(person.photoImageId);
        for (const place of await db.places.toArray()) if (place.photoImageId) registryPhotos.add(place.photoImageId);
        for (const image of images) {
          const claimedBy = imageClaims.get(image.id);
          if (claimedBy !== undefined) await db.images.put({ ...image, caseId: claimedBy });
          else if (registryPhotos.has(image.id)) await db.images.put({ ...image, caseId: null });
          else deletedImages.push(image.id);
        }
        await db.images.bulkDelete(deletedImages);
      }

      for (const table of [db.boards, db.maps, db.timelines, db.links, db.events]) {
        await table.where('caseId').equals(caseId).delete();
      }
      await db.cases.delete(caseId);
      return { images: deletedImages, media: deletedMedia };
    }),
  );
}
