// Places rectangles of whole pixels on a sheet of a given width, row by row
// (shelves), in their given order, with a pixel of room between them.

export const SHELF_GAP = 1;

export interface ShelfPlacement {
  /** The top-left corner of each rectangle, in their given order. */
  spots: Array<{ x: number; y: number }>;
  /** The sheet's width and height in use (at least 1). */
  width: number;
  height: number;
}

export function shelfPack(sizes: ReadonlyArray<{ width: number; height: number }>, sheetWidth: number): ShelfPlacement {
  const spots: Array<{ x: number; y: number }> = [];
  let x = 0;
  let y = 0;
  let shelf = 0;
  let width = 1;
  for (const size of sizes) {
    if (x > 0 && x + size.width > sheetWidth) {
      y += shelf + SHELF_GAP;
      x = 0;
      shelf = 0;
    }
    spots.push({ x, y });
    x += size.width + SHELF_GAP;
    shelf = Math.max(shelf, size.height);
    width = Math.max(width, x - SHELF_GAP);
  }
  return { spots, width, height: Math.max(1, y + shelf) };
}
