// Which of the elements the canvas should draw may be mounted in this
// render. A few newcomers mount at once; when many enter together (a zoom
// out, a board opened far out) only the batch nearest the view's centre
// mounts now and the rest follow in later frames, so that no single frame
// builds thousands of nodes. Each frame redraws everything mounted so far,
// so the batch grows with what is already there (half of it): a few frames
// show the nearest cards quickly and the whole set is drawn only a few times
// over. Elements that must stay (selected, edited) and those already mounted
// never wait.

/** Newcomers mounted in one render, at least. */
export const MOUNT_BATCH = 100;
/** The batch is also at least this part of what is already mounted. */
const MOUNT_GROWTH = 0.5;

export interface StaggeredMount<T> {
  /** The elements to mount now, in their given order. */
  items: T[];
  /** Their ids. */
  ids: ReadonlySet<string>;
  /** How many wait for a later frame. */
  waiting: number;
}

/**
 * `mounted`: the ids mounted so far; `distance`: how far an element lies
 * from the view's centre (the nearest mount first).
 */
export function staggerMount<T extends { id: string }>(
  mounted: ReadonlySet<string>,
  items: readonly T[],
  keep: ReadonlySet<string>,
  distance: (item: T) => number,
  batch = MOUNT_BATCH,
): StaggeredMount<T> {
  const newcomers = items.filter((item) => !mounted.has(item.id) && !keep.has(item.id));
  batch = Math.max(batch, Math.ceil((items.length - newcomers.length) * MOUNT_GROWTH));
  if (newcomers.length <= batch) return { items: [...items], ids: new Set(items.map((item) => item.id)), waiting: 0 };
  const ranked = newcomers.map((item) => ({ item, distance: distance(item) })).sort((a, b) => a.distance - b.distance);
  const chosen = new Set(ranked.slice(0, batch).map(({ item }) => item.id));
  const now = items.filter((item) => mounted.has(item.id) || keep.has(item.id) || chosen.has(item.id));
  return { items: now, ids: new Set(now.map((item) => item.id)), waiting: newcomers.length - batch };
}
