// Which of a map's items near the view are mounted, and with which layout:
// the items of the window (given as ascending list indices) are mounted a
// batch at a time, shapes before places, and a shape laid out for an older
// view keeps that layout until its batch lays it out again. What leaves the
// window is unmounted at once.

/** The items near the view: indices into the shapes' list and into the places' list, ascending. */
export interface WindowItems {
  shapes: readonly number[];
  places: readonly number[];
}

export interface MountState<L> {
  /** Mounted shapes and the layout each was last laid out with. */
  shapes: Map<number, L>;
  places: Set<number>;
}

export interface MountedItems<L> {
  /** The mounted shapes in list order, each with its layout. */
  shapes: readonly (readonly [number, L])[];
  places: readonly number[];
  /** Items of the window not mounted yet or laid out for another view. */
  pending: number;
}

export const emptyMount = <L>(): MountState<L> => ({ shapes: new Map(), places: new Set() });

/** Forgets what left the window; the mounted items of the window and how many wait. */
export function mountedItems<L>(state: MountState<L>, items: WindowItems, layout: L): MountedItems<L> {
  const keepShapes = new Set(items.shapes);
  for (const index of state.shapes.keys()) if (!keepShapes.has(index)) state.shapes.delete(index);
  const keepPlaces = new Set(items.places);
  for (const index of state.places) if (!keepPlaces.has(index)) state.places.delete(index);
  const shapes: (readonly [number, L])[] = [];
  let pending = 0;
  for (const index of items.shapes) {
    const laid = state.shapes.get(index);
    if (laid === undefined) {
      pending += 1;
      continue;
    }
    if (laid !== layout) pending += 1;
    shapes.push([index, laid]);
  }
  const places = items.places.filter((index) => state.places.has(index));
  return { shapes, places, pending: pending + items.places.length - places.length };
}

/** Mounts or lays out anew the next `count` waiting items (all when Infinity), shapes first. */
export function mountNext<L>(state: MountState<L>, items: WindowItems, layout: L, count: number): void {
  let left = count;
  for (const index of items.shapes) {
    if (left <= 0) return;
    if (state.shapes.get(index) === layout) continue;
    state.shapes.set(index, layout);
    left -= 1;
  }
  for (const index of items.places) {
    if (left <= 0) return;
    if (state.places.has(index)) continue;
    state.places.add(index);
    left -= 1;
  }
}
