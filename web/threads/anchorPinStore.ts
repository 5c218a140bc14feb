// Where each drawn thread attaches to an element with anchors or a hanging
// note; the element's mounts draw an extra magnet or pin at those points.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { Point } from '../model/boardRecords';

export interface AnchorPin {
  elId: string;
  p: Point;
}

export type AnchorPinState = Readonly<Record<string, readonly AnchorPin[]>>;

export const anchorPinStore = createStore<AnchorPinState>()(() => ({}));

function samePins(a: readonly AnchorPin[], b: readonly AnchorPin[]): boolean {
  return (
    a.length === b.length &&
    a.every((pin, i) => pin.elId === b[i].elId && pin.p.x === b[i].p.x && pin.p.y === b[i].p.y)
  );
}

/** Stores the thread's attachment points; writes only on a real change, an empty list removes the entry. */
export function registerAnchorPins(threadId: string, pins: readonly AnchorPin[]): void {
  const state = anchorPinStore.getState();
  const stored = Object.prototype.hasOwnProperty.call(state, threadId) ? state[threadId] : undefined;
  if (pins.length === 0) {
    if (stored === undefined) return;
    const next = { ...state };
    delete next[threadId];
    anchorPinStore.setState(next, true);
    return;
  }
  if (stored !== undefined && samePins(stored, pins)) return;
  anchorPinStore.setState({ ...state, [threadId]: pins }, true);
}

const byElementCache = new WeakMap<AnchorPinState, ReadonlyMap<string, readonly Point[]>>();
/** The lists last handed out: an element whose points stay the same keeps its list. */
let lastLists: ReadonlyMap<string, readonly Point[]> = new Map();

const samePoints = (a: readonly Point[], b: readonly Point[]): boolean =>
  a.length === b.length && a.every((p, i) => p.x === b[i].x && p.y === b[i].y);

/** Per element, its registered points without exact duplicates, in the order first met. */
export function anchorPinsByElement(state: AnchorPinState): ReadonlyMap<string, readonly Point[]> {
  const cached = byElementCache.get(state);
  if (cached) return cached;
  const points = new Map<string, readonly Point[]>();
  for (const pins of Object.values(state)) {
    for (const { elId, p } of pins) {
      const list = (points.get(elId) ?? []) as Point[];
      if (!list.some((q) => q.x === p.x && q.y === p.y)) list.push(p);
      points.set(elId, list);
    }
  }
  for (const [elId, list] of points) {
    const before = lastLists.get(elId);
    if (before !== undefined && samePoints(before, list)) points.set(elId, before);
  }
  lastLists = points;
  byElementCache.set(state, points);
  return points;
}

const NO_PINS: readonly Point[] = Object.freeze([]);

/** The attachment points of one element; the same list while they stay the same. */
export function useAnchorPins(elementId: string): readonly Point[] {
  return useStore(anchorPinStore, (state) => anchorPinsByElement(state).get(elementId) ?? NO_PINS);
}

/**
 * Stores the attachment points of many threads in one write: each entry
 * replaces the thread's points, an empty list removes them.
 */
export function registerManyAnchorPins(entries: ReadonlyMap<string, readonly AnchorPin[]>): void {
  const state = anchorPinStore.getState();
  let next: Record<string, readonly AnchorPin[]> | null = null;
  for (const [threadId, pins] of entries) {
    const current = next ?? state;
    const stored = Object.prototype.hasOwnProperty.call(current, threadId) ? current[threadId] : undefined;
    if (pins.length === 0 ? stored === undefined : stored !== undefined && samePins(stored, pins)) continue;
    next ??= { ...state };
    if (pins.length === 0) delete next[threadId];
    else next[threadId] = pins;
  }
  if (next !== null) anchorPinStore.setState(next, true);
}
