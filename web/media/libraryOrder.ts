// Orders and thins the library's lists.
import type { ImageRecord, MediaRecord } from '../model/registryRecords';

/** The images that are no recording's poster. */
export function withoutPosters(images: readonly ImageRecord[], media: readonly Pick<MediaRecord, 'posterImageId'>[]): ImageRecord[] {
  const posters = new Set<string>();
  for (const record of media) if (record.posterImageId) posters.add(record.posterImageId);
  return posters.size === 0 ? [...images] : images.filter((image) => !posters.has(image.id));
}

/** A copy sorted by `createdAt`, newest first; records without it go last, ties keep their order. */
export function newestFirst<T extends { createdAt?: number }>(records: readonly T[]): T[] {
  const time = (record: T) => (Number.isFinite(record.createdAt) ? (record.createdAt as number) : -1);
  return [...records].sort((a, b) => time(b) - time(a));
}
