// The decoded pictures of stored images for the canvas cards, one per image
// id for the whole page: every view that shows an image holds it, the first
// holder starts its load and the last one to let go drops it. Loads that
// finish close together are handed to their views in one batch, so that the
// page re-renders and the canvas redraws once for all of them. Each load
// counts with the page's image-load counter (a PNG export waits for it)
// until its batch has been handed over and drawn.
import { loadImageUrl } from '../media/imageUrls';
import { beginImageLoad } from '../maps/imageLoads';

/** Loads finishing within this time of the first of them are handed over together. */
export const IMAGE_BATCH_MS = 16;

interface Entry {
  id: string;
  holders: Set<() => void>;
  image: HTMLImageElement | null;
  /** Ends the load's count with the image-load counter; a no-op once ended. */
  release: () => void;
}

const entries = new Map<string, Entry>();
let ready: Array<{ entry: Entry; image: HTMLImageElement }> = [];
let batchTimer: ReturnType<typeof setTimeout> | null = null;

function decode(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(`Nie udało się wczytać obrazu ${url}`));
    image.src = url;
  });
}

/** Hands every image that finished since the last batch to its views, at once. */
function handOver(): void {
  batchTimer = null;
  const batch = ready;
  ready = [];
  const listeners: Array<() => void> = [];
  for (const { entry, image } of batch) {
    if (entries.get(entry.id) !== entry) continue;
    entry.image = image;
    listeners.push(...entry.holders);
  }
  for (const listener of listeners) listener();
  // The views draw the pictures in the render this causes; the export waits for that.
  setTimeout(() => {
    for (const { entry } of batch) entry.release();
  }, 0);
}

async function load(id: string, entry: Entry): Promise<void> {
  try {
    const url = await loadImageUrl(id);
    if (entries.get(id) !== entry || url === null) {
      entry.release();
      return;
    }
    const image = await decode(url);
    if (entries.get(id) !== entry) {
      entry.release();
      return;
    }
    ready.push({ entry, image });
    batchTimer ??= setTimeout(handOver, IMAGE_BATCH_MS);
  } catch {
    entry.release();
  }
}

/**
 * Holds the picture of an image for a view; `onChange` is called when it
 * arrives. Returns the function that lets go of it.
 */
export function holdBoardImage(id: string, onChange: () => void): () => void {
  let entry = entries.get(id);
  if (entry === undefined) {
    entry = { id, holders: new Set(), image: null, release: beginImageLoad() };
    entries.set(id, entry);
    void load(id, entry);
  }
  const held = entry;
  // One view may hold an image twice; each hold is its own.
  const holder = (): void => onChange();
  held.holders.add(holder);
  return () => {
    if (!held.holders.delete(holder) || held.holders.size > 0) return;
    if (entries.get(id) === held) entries.delete(id);
    held.release();
  };
}

/** The decoded picture of an image while some view holds it, else null (not loaded yet, missing or unreadable). */
export function boardImage(id: string): HTMLImageElement | null {
  return entries.get(id)?.image ?? null;
}
