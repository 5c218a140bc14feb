// Which place names get a plate: upper plates win over lower ones, a plate
// that would overlap one already placed is left out. Only places near the
// viewport take part; a 128 px grid keeps the collision test from comparing
// every pair.
import { placeLabelWidth } from './mapSymbols';

export interface PlateCandidate {
  id: string;
  x: number;
  y: number;
  name: string;
}

export type PlatedPoint<T extends PlateCandidate = PlateCandidate> = T & { plate: boolean };

/** Px beyond the viewport (times the larger scale) in which plates still compete. */
export const PLATE_MARGIN = 40;
export const PLATE_GRID = 128;

interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

const overlaps = (a: Box, b: Box): boolean =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

export function placeLabelPlates<T extends PlateCandidate>(
  points: readonly T[],
  width: number,
  height: number,
  labelScale = 1,
  pinScale = 1,
): PlatedPoint<T>[] {
  const a = labelScale;
  const o = PLATE_MARGIN * Math.max(a, pinScale);
  const kept = points.filter(
    (p) => p.x > -o - 90 * a && p.x < width + o + 90 * a && p.y > -o && p.y < height + o + 25 * a,
  );
  kept.sort((p, q) => p.y - q.y || (p.id < q.id ? -1 : p.id > q.id ? 1 : 0));
  const cells = new Map<string, Box[]>();
  return kept.map((p) => {
    const half = (placeLabelWidth(p.name) * a) / 2;
    const box: Box = { left: p.x - half, right: p.x + half, top: p.y + 5 * a, bottom: p.y + 25 * a };
    const keys: string[] = [];
    for (let cx = Math.floor(box.left / PLATE_GRID); cx <= Math.floor(box.right / PLATE_GRID); cx++) {
      for (let cy = Math.floor(box.top / PLATE_GRID); cy <= Math.floor(box.bottom / PLATE_GRID); cy++) {
        keys.push(`${cx},${cy}`);
      }
    }
    const collides = keys.some((key) => cells.get(key)?.some((other) => overlaps(box, other)) ?? false);
    if (!collides) {
      for (const key of keys) {
        const list = cells.get(key);
        if (list) list.push(box);
        else cells.set(key, [box]);
      }
    }
    return { ...p, plate: !collides };
  });
}
