// A grid over the bounds of many rectangles, to find those meeting a box
// without looking at every one: a board of ten thousand cards asks it for
// the cards crossed by each of its threads.
import { rectsOverlap, type BoardRect } from '../model/boardGeometry';

/** The side of a grid cell in board units. */
const CELL = 1024;
/** A rectangle spanning more cells than this is checked against every query instead. */
const MAX_CELLS = 64;

export interface BoundsIndex<T> {
  /** The items whose bounds overlap the box (strictly, as `rectsOverlap`), in their given order. */
  meeting(box: BoardRect): T[];
}

const cellOf = (value: number): number => Math.floor(value / CELL);

export function boundsIndex<T>(items: readonly T[], boundsOf: (item: T) => BoardRect): BoundsIndex<T> {
  const bounds = items.map(boundsOf);
  const cells = new Map<string, number[]>();
  const everywhere: number[] = [];
  bounds.forEach((rect, index) => {
    const x0 = cellOf(rect.x);
    const x1 = cellOf(rect.x + rect.width);
    const y0 = cellOf(rect.y);
    const y1 = cellOf(rect.y + rect.height);
    // Bounds that are not finite numbers (or huge) are kept aside and checked each time.
    const count = (x1 - x0 + 1) * (y1 - y0 + 1);
    if (!(count <= MAX_CELLS)) {
      everywhere.push(index);
      return;
    }
    for (let cx = x0; cx <= x1; cx += 1) {
      for (let cy = y0; cy <= y1; cy += 1) {
        const key = `${cx},${cy}`;
        const list = cells.get(key);
        if (list === undefined) cells.set(key, [index]);
        else list.push(index);
      }
    }
  });
  return {
    meeting(box) {
      const x0 = cellOf(box.x);
      const x1 = cellOf(box.x + box.width);
      const y0 = cellOf(box.y);
      const y1 = cellOf(box.y + box.height);
      const candidates = new Set<number>(everywhere);
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > cells.size) {
        for (const list of cells.values()) for (const index of list) candidates.add(index);
      } else {
        for (let cx = x0; cx <= x1; cx += 1) {
          for (let cy = y0; cy <= y1; cy += 1) for (const index of cells.get(`${cx},${cy}`) ?? []) candidates.add(index);
        }
      }
      return [...candidates]
        .sort((a, b) => a - b)
        .filter((index) => rectsOverlap(bounds[index], box))
        .map((index) => items[index]);
    },
  };
}
