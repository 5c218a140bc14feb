import type { ImageMime } from '../model/registryRecords';

/** The picture types the page stores, in the order the import and the archive name them. */
export const IMAGE_MIME_TYPES: readonly ImageMime[] = Object.freeze([
  'image/png',
  'image/jpeg',
  'image/webp',
  'image/gif',
]);
