// The page-wide cache of tile pictures: the 300 most recently used, a failed
// load kept as null so that it is not asked for again while it stays cached,
// and one load at a time per URL. Every load counts on the image-load counter.
import { beginImageLoad } from './imageLoads';
import { lruCache } from './lruCache';

export const TILE_CACHE_SIZE = 300;
/** Put before every tile URL of the manifest. */
export const TILE_URL_PREFIX = '/';

export type TilePicture = HTMLImageElement;

let cache = lruCache<string, TilePicture | null>(TILE_CACHE_SIZE);
const inFlight = new Map<string, Promise<TilePicture | null>>();

export const tileCache = {
  has: (url: string): boolean => cache.has(url),
  /** Refreshes the entry. */
  get: (url: string): TilePicture | null | undefined => cache.get(url),
};

/** Settles with the picture once it is in the cache, or with null when it failed. */
export function loadTileImage(url: string): Promise<TilePicture | null> {
  const running = inFlight.get(url);
  if (running) return running;
  const done = beginImageLoad();
  const promise = new Promise<TilePicture | null>((resolve) => {
    const picture = new Image();
    const settle = (value: TilePicture | null): void => {
      picture.onload = null;
      picture.onerror = null;
      cache.set(url, value);
      inFlight.delete(url);
      done();
      resolve(value);
    };
    picture.onload = () => settle(picture);
    picture.onerror = () => settle(null);
    picture.src = url;
  });
  inFlight.set(url, promise);
  return promise;
}

/** Test seam: an empty cache and no loads in flight. */
export function resetTileCache(): void {
  cache = lruCache(TILE_CACHE_SIZE);
  inFlight.clear();
}
