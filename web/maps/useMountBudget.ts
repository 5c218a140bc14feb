// Mounting a large map's items a batch at a time after its basemap: the
// first render mounts none, and every frame after the basemap's tiles have
// come (or a short wait for them) mounts the next batch, grown or shrunk so
// that a batch takes about `BATCH_BUDGET_MS`. The caller keeps what is
// mounted hidden until all is, so that no batch draws the ones before it.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { whenImagesLoaded } from './imageLoads';

/** A map with fewer items than this mounts them at once, with its tiles. */
export const BATCHED_MOUNT_FROM = 500;
/** A batch (its render and its commit) takes about this long. */
const BATCH_BUDGET_MS = 30;
const FIRST_BATCH = 200;
const MIN_BATCH = 50;
/** The items come after the tiles, or after this long when tiles take longer. */
const TILES_WAIT_MS = 1000;

/**
 * How many of the items (shapes first, then places, in their lists' order)
 * may be mounted now: all at once when `batched` is false or there are few;
 * `total` or more once every batch of the mount for `key` is done.
 */
export function useMountBudget(batched: boolean, key: string, total: number): number {
  // A map shown whole once (its items grew past the mark later) is not mounted again.
  const whole = useRef<string | null>(null);
  const enabled = batched && total >= BATCHED_MOUNT_FROM && whole.current !== key;
  if (!enabled) whole.current = key;
  const [shown, setShown] = useState<{ key: string; limit: number }>({ key: '', limit: 0 });
  const batch = useRef(FIRST_BATCH);
  const renderedAt = useRef(0);
  const isCurrent = shown.key === key;
  const limit = !enabled ? Infinity : isCurrent ? shown.limit : 0;
  const isDone = limit >= total;
  if (!isDone) renderedAt.current = performance.now();

  // The first batch waits for the tiles.
  useEffect(() => {
    if (!enabled || isCurrent) return undefined;
    let live = true;
    batch.current = FIRST_BATCH;
    const start = (): void => {
      if (!live) return;
      live = false;
      requestAnimationFrame(() => setShown({ key, limit: FIRST_BATCH }));
    };
    const timer = setTimeout(start, TILES_WAIT_MS);
    void whenImagesLoaded().then(start);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [enabled, isCurrent, key]);

  useLayoutEffect(() => {
    if (!enabled || !isCurrent || isDone) return undefined;
    const took = performance.now() - renderedAt.current;
    const grown = Math.round(batch.current * Math.min(2, BATCH_BUDGET_MS / Math.max(took, 1)));
    batch.current = Math.max(MIN_BATCH, grown);
    const frame = requestAnimationFrame(() => setShown({ key, limit: limit + batch.current }));
    return () => cancelAnimationFrame(frame);
  }, [enabled, isCurrent, isDone, key, limit]);

  return limit;
}
