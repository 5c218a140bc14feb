// Object addresses of stored images, cached per image id; concurrent calls
// for one id share one read. A missing or unreadable image gives null, which
// is never cached, so a later call looks again.
import { dbGetImage } from '../model/persistence';
import { cachedObjectUrl, peekObjectUrl, revokeObjectUrl } from '../model/objectUrls';
import { releaseThumbs } from './imageThumbs';

const pendingImageUrls = new Map<string, Promise<string | null>>();

export function loadImageUrl(id: string): Promise<string | null> {
  const cached = peekObjectUrl(id);
  if (cached !== undefined) return Promise.resolve(cached);
  const pending = pendingImageUrls.get(id);
  if (pending !== undefined) return pending;
  const load = (async (): Promise<string | null> => {
    try {
      const record = await dbGetImage(id);
      if (record === undefined || !(record.blob instanceof Blob)) return null;
      return await cachedObjectUrl(id, () => record.blob);
    } catch (error) {
      console.warn('Nie udało się odczytać obrazu', id, error);
      return null;
    }
  })();
  const tracked = load.finally(() => pendingImageUrls.delete(id));
  pendingImageUrls.set(id, tracked);
  return tracked;
}

/** Releases and forgets the cached addresses of those images and of their thumbnails. */
export function revokeImageUrls(ids: readonly string[]): void {
  for (const id of ids) revokeObjectUrl(id);
  releaseThumbs(ids);
}
