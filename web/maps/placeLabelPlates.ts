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

const byHeight = (p: PlateCandidate, q: PlateCandidate): number => p.y - q.y || (p.id < q.id ? -1 : p.id > q.id ? 1 : 0);

/** Whether a point takes part in the plates of the rectangle `area` (screen px). */
function nearArea(area: Box, labelScale: number, pinScale: number): (p: PlateCandidate) => boolean {
  const a = labelScale;
  const o = PLATE_MARGIN * Math.max(a, pinScale);
  return (p) =>
    p.x > area.left - o - 90 * a && p.x < area.right + o + 90 * a && p.y > area.top - o && p.y < area.bottom + o + 25 * a;
}

/** Places plates one after another: each is placed unless it overlaps one placed before. */
function plateGrid(labelScale: number): (p: PlateCandidate) => boolean {
  const a = labelScale;
  const cells = new Map<string, Box[]>();
  return (p) => {
    const half = (placeLabelWidth(p.name) * a) / 2;
    const box: Box = { left: p.x - half, right: p.x + half, top: p.y + 5 * a, bottom: p.y + 25 * a };
    const keys: string[] = [];
    for (let cx = Math.floor(box.left / PLATE_GRID); cx <= Math.floor(box.right / PLATE_GRID); cx++) {
      for (let cy = Math.floor(box.top / PLATE_GRID); cy <= Math.floor(box.bottom / PLATE_GRID); cy++) {
        keys.push(`${cx},${cy}`);
      }
    }
    if (keys.some((key) => cells.get(key)?.some((other) => overlaps(box, other)) ?? false)) return false;
    for (const key of keys) {
      const list = cells.get(key);
      if (list) list.push(box);
      else cells.set(key, [box]);
    }
    return true;
  };
}

export function placeLabelPlates<T extends PlateCandidate>(
  points: readonly T[],
  width: number,
  height: number,
  labelScale = 1,
  pinScale = 1,
): PlatedPoint<T>[] {
  const kept = points.filter(nearArea({ left: 0, top: 0, right: width, bottom: height }, labelScale, pinScale));
  kept.sort(byHeight);
  const place = plateGrid(labelScale);
  return kept.map((p) => ({ ...p, plate: place(p) }));
}

/**
 * The plates of a picture that reaches beyond the viewport to `area` (screen
 * px, the viewport at 0, 0 and inside it): the viewport's own plates exactly
 * as `placeLabelPlates` lays them, then the places further out, each plated
 * where it overlaps no plate before it, sorted like `placeLabelPlates`; and
 * how many of them the viewport's own plates count.
 */
export function pictureLabelPlates<T extends PlateCandidate>(
  points: readonly T[],
  width: number,
  height: number,
  area: Box,
  labelScale = 1,
  pinScale = 1,
): { plated: PlatedPoint<T>[]; inView: number } {
  const inView = nearArea({ left: 0, top: 0, right: width, bottom: height }, labelScale, pinScale);
  const inArea = nearArea(area, labelScale, pinScale);
  const near = points.filter(inView).sort(byHeight);
  const far = points.filter((p) => !inView(p) && inArea(p)).sort(byHeight);
  const place = plateGrid(labelScale);
  const plated = [...near, ...far].map((p) => ({ ...p, plate: place(p) }));
  return { plated: plated.sort(byHeight), inView: near.length };
}
