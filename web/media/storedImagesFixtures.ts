// A stand-in image table and object addresses for tests of the hooks that
// show stored pictures: jsdom has no database and makes no object addresses
// of its own.
import { vi } from 'vitest';

/** The image records the stand-in table holds, by id. */
export const storedImages = new Map<string, unknown>();
/** The ids read from the stand-in table, in order. */
export const imageReads: string[] = [];

/** The persistence module's image read, answered from `storedImages`; for `vi.mock`. */
export const storedImagePersistence = {
  dbGetImage: async (id: string) => {
    imageReads.push(id);
    return storedImages.get(id);
  },
};

/** Empties the table and its reads, stores the pictures `a` and `b`, and numbers new addresses from blob:test/1. */
export function resetStoredImages(): void {
  storedImages.clear();
  imageReads.length = 0;
  let made = 0;
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => `blob:test/${++made}`);
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
  storedImages.set('a', { id: 'a', blob: new Blob(['a']) });
  storedImages.set('b', { id: 'b', blob: new Blob(['b']) });
}
