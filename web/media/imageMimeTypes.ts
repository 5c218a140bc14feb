import type { ImageMime } from '../model/registryRecords';

/** The picture types the page stores, in the order the import and the archive name them. */
export const IMAGE_MIME_TYPES: readonly ImageMime[] = Object.freeze([
  'image/png',
  'image/jpeg',
  'image/webp',
  'image/gif',
]);

const IMAGE_EXTENSIONS: ReadonlyMap<string, string> = new Map([
  ['image/jpeg', 'jpg'],
  ['image/png', 'png'],
  ['image/webp', 'webp'],
  ['image/gif', 'gif'],
]);

/** The extension an image's bytes are stored under, in the case folder and the archive; "bin" for any other type. */
export function imageExt(mime: string): string {
  return IMAGE_EXTENSIONS.get(mime) ?? 'bin';
}
