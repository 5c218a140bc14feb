// Images whose records are known but whose bytes are still on their way into
// the local database: the desktop host reads a storage folder's images after
// the window has opened. Whoever reads an image waits for it here first, and
// whoever reads or writes the images table as a whole waits for all of them,
// so nothing takes an image still on its way for one that is not there.
import { createSlot } from './slot';

export interface ImageArrivals {
  /** Settles once the image is in the database or will not come; null when it is not on its way. */
  awaiting(id: string): Promise<void> | null;
  /** Settles once every image has come or failed; null when none is on its way. */
  settled(): Promise<void> | null;
}

const current = createSlot<ImageArrivals>('setImageArrivals', { desktopOnly: true });

/** Installs the images on their way; answers a function that removes them again. */
export function setImageArrivals(arrivals: ImageArrivals): () => void {
  return current.fill(arrivals);
}

/** Settles once that image is in the database or will not come; null when it is not on its way. */
export function imageArrival(id: string): Promise<void> | null {
  return current.get()?.awaiting(id) ?? null;
}

/** Settles once no image is on its way into the database; null when none is. */
export function imagesSettled(): Promise<void> | null {
  return current.get()?.settled() ?? null;
}
