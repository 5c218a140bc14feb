// What a press of the connection tool and the end of a thread drag lead to.
import { areDistinctEnds, type ThreadEnd } from '../model/threadEnds';

/** Under this many pixels of travel a press and release on one element is a click. */
export const CLICK_TRAVEL = 6;

export type ToolClickOutcome = { kind: 'connect'; from: ThreadEnd; to: ThreadEnd } | { kind: 'drag' };

/** A press with a first end already picked connects at once when the ends differ. */
export function toolClickOutcome(first: ThreadEnd | null, end: ThreadEnd): ToolClickOutcome {
  return first !== null && areDistinctEnds(first, end) ? { kind: 'connect', from: first, to: end } : { kind: 'drag' };
}

export type ThreadDragOutcome =
  | { kind: 'connect'; from: ThreadEnd; to: ThreadEnd }
  | { kind: 'pickFirst'; end: ThreadEnd }
  | { kind: 'cancel' };

export function threadDragOutcome(
  drag: { from: ThreadEnd; travel: number; viaHandle: boolean },
  hit: ThreadEnd | null,
): ThreadDragOutcome {
  if (hit !== null && areDistinctEnds(drag.from, hit)) return { kind: 'connect', from: drag.from, to: hit };
  if (hit !== null && hit.id === drag.from.id && drag.travel < CLICK_TRAVEL && !drag.viaHandle) {
    return { kind: 'pickFirst', end: drag.from };
  }
  return { kind: 'cancel' };
}
