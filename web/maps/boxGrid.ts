// A grid of item boxes, so that finding the items a window meets looks only
// at the cells the window covers instead of every item of the map. Items
// whose box spans very many cells are kept apart and always checked.
import { boxesMeet, type FrameBox } from './mapCulling';

/** The side of a grid cell, in the frame's px. */
const CELL = 512;
/** An item spanning more cells than this is checked on every query instead. */
const MAX_ITEM_CELLS = 64;

export interface BoxGrid {
  /** The indices of the boxes that meet `window` (edges included), ascending. */
  query(window: FrameBox): number[];
}

const cellOf = (value: number): number => Math.floor(value / CELL);

const isUsable = (box: FrameBox): boolean =>
  Number.isFinite(box.left) && Number.isFinite(box.top) && Number.isFinite(box.right) && Number.isFinite(box.bottom);

export function boxGrid(boxes: readonly FrameBox[]): BoxGrid {
  const cells = new Map<number, Map<number, number[]>>();
  const wide: number[] = [];
  boxes.forEach((box, index) => {
    if (!isUsable(box) || box.right < box.left || box.bottom < box.top) return;
    const x0 = cellOf(box.left);
    const x1 = cellOf(box.right);
    const y0 = cellOf(box.top);
    const y1 = cellOf(box.bottom);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > MAX_ITEM_CELLS) {
      wide.push(index);
      return;
    }
    for (let cx = x0; cx <= x1; cx++) {
      let column = cells.get(cx);
      if (!column) {
        column = new Map();
        cells.set(cx, column);
      }
      for (let cy = y0; cy <= y1; cy++) {
        const list = column.get(cy);
        if (list) list.push(index);
        else column.set(cy, [index]);
      }
    }
  });

  return {
    query(window) {
      const seen = new Set<number>();
      const found: number[] = [];
      const take = (index: number): void => {
        if (seen.has(index)) return;
        seen.add(index);
        if (boxesMeet(boxes[index], window)) found.push(index);
      };
      const x0 = cellOf(window.left);
      const x1 = cellOf(window.right);
      const y0 = cellOf(window.top);
      const y1 = cellOf(window.bottom);
      // A window wider than the grid's columns walks the columns instead.
      if (x1 - x0 + 1 > cells.size) {
        for (const [cx, column] of cells) {
          if (cx < x0 || cx > x1) continue;
          for (const [cy, list] of column) if (cy >= y0 && cy <= y1) list.forEach(take);
        }
      } else {
        for (let cx = x0; cx <= x1; cx++) {
          const column = cells.get(cx);
          if (!column) continue;
          if (y1 - y0 + 1 > column.size) {
            for (const [cy, list] of column) if (cy >= y0 && cy <= y1) list.forEach(take);
          } else {
            for (let cy = y0; cy <= y1; cy++) column.get(cy)?.forEach(take);
          }
        }
      }
      wide.forEach(take);
      return found.sort((a, b) => a - b);
    },
  };
}
