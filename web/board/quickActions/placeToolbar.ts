// Where the quick-actions bar goes: above the selection when there is room,
// else below it, inside the canvas's insets, off the rectangles it must
// avoid (a window's move handle) and clear (the minimap).

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Insets {
  left?: number;
  top?: number;
  right?: number;
  bottom?: number;
}

export interface PlaceToolbarOptions {
  inset?: Insets;
  /** Rectangles the bar moves below. */
  avoid?: readonly Rect[];
  /** Rectangles the bar moves to the left of, or else above. */
  clear?: readonly Rect[];
}

/** The gap kept to an avoided or cleared rectangle. */
const GAP = 4;

const overlaps = (a: Rect, b: Rect): boolean =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

export function placeToolbar(
  box: Rect,
  area: { width: number; height: number },
  size: { width: number; height: number },
  margin = 8,
  { inset = {}, avoid = [], clear = [] }: PlaceToolbarOptions = {},
): { x: number; y: number } {
  const minX = (inset.left ?? 0) + margin;
  const maxX = area.width - (inset.right ?? 0) - margin - size.width;
  const minY = (inset.top ?? 0) + margin;
  const maxY = area.height - (inset.bottom ?? 0) - margin - size.height;

  const centred = box.x + box.width / 2 - size.width / 2;
  let x = maxX < minX ? minX : Math.min(maxX, Math.max(minX, centred));

  const above = box.y - margin - size.height;
  const below = box.y + box.height + margin;
  const fits = (y: number): boolean => y >= minY && y <= maxY;
  let y: number;
  if (fits(above)) y = above;
  else if (fits(below)) y = below;
  else if (box.y > maxY) y = maxY;
  else y = minY;

  const bar = (): Rect => ({ x, y, width: size.width, height: size.height });
  for (const rect of avoid) {
    if (overlaps(bar(), rect) && rect.y + rect.height + GAP <= maxY) y = rect.y + rect.height + GAP;
  }
  for (const rect of clear) {
    if (!overlaps(bar(), rect)) continue;
    const left = rect.x - GAP - size.width;
    const up = rect.y - GAP - size.height;
    if (left >= minX) x = left;
    else if (up >= minY) y = up;
  }
  return { x, y };
}
