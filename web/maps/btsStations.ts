// The cell-tower station list as it is stored: only well-formed stations are
// read, and radii are kept within their bounds.
import { MAX_BTS_RADIUS, MIN_BTS_RADIUS } from '../model/limits';
import type { BtsStation } from '../model/registryRecords';

export const BTS_LIMIT_MESSAGE = 'Osiągnięto limit 500 stacji BTS.';

const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function sanitizeStation(value: unknown): BtsStation | null {
  if (typeof value !== 'object' || value === null) return null;
  const { id, name, color, radius, center } = value as Record<string, unknown>;
  if (typeof id !== 'string' || typeof name !== 'string' || typeof color !== 'string') return null;
  if (!isFiniteNumber(radius) || radius < MIN_BTS_RADIUS || radius > MAX_BTS_RADIUS) return null;
  if (typeof center !== 'object' || center === null) return null;
  const { x, y } = center as Record<string, unknown>;
  if (!isFiniteNumber(x) || !isFiniteNumber(y)) return null;
  return { id, name, center: { x, y }, radius, color };
}

/** The well-formed stations of a stored value; anything but a list gives none. */
export function sanitizeBtsStations(value: unknown): BtsStation[] {
  if (!Array.isArray(value)) return [];
  const out: BtsStation[] = [];
  for (const entry of value) {
    const station = sanitizeStation(entry);
    if (station) out.push(station);
  }
  return out;
}

/** Rounded to a whole number and kept within 10..5000. */
export function clampBtsRadius(radius: number): number {
  return Math.min(MAX_BTS_RADIUS, Math.max(MIN_BTS_RADIUS, Math.round(radius)));
}

/** The radius a handle dragged to `point` gives a station centred at `center`. */
export function radiusFromPoint(center: { x: number; y: number }, point: { x: number; y: number }): number {
  return clampBtsRadius(Math.hypot(point.x - center.x, point.y - center.y));
}
