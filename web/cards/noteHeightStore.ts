// Where the hanging note of a cork element hangs, in the element's frame.
// Only the note's view writes here; threads read it to attach under the note.
import { createStore } from 'zustand/vanilla';
import { fnv1a } from './hashUnit';

export interface TuckedNoteGeometry {
  /** y of the note's upper edge. */
  top: number;
  width: number;
  height: number;
  /** Tilt in degrees about (element width / 2, top). */
  angle: number;
}

export const noteHeightStore = createStore<Record<string, TuckedNoteGeometry>>()(() => ({}));

/**
 * Stores or (with null) removes an element's note geometry. An entry with the
 * same top, width and angle and a height within 0.5 leaves the store untouched.
 */
export function setNoteHeight(id: string, geometry: TuckedNoteGeometry | null): void {
  const state = noteHeightStore.getState();
  const stored = Object.prototype.hasOwnProperty.call(state, id) ? state[id] : undefined;
  if (geometry === null) {
    if (stored === undefined) return;
    const next = { ...state };
    delete next[id];
    noteHeightStore.setState(next, true);
    return;
  }
  if (
    stored !== undefined &&
    stored.top === geometry.top &&
    stored.width === geometry.width &&
    stored.angle === geometry.angle &&
    Math.abs(stored.height - geometry.height) < 0.5
  ) {
    return;
  }
  noteHeightStore.setState({ ...state, [id]: geometry }, true);
}

/** The tilt of a hanging note: −2.5..+2.5 degrees from plain FNV-1a of the id. */
export function tuckAngle(id: string): number {
  return ((fnv1a(id) % 1001) / 1000) * 5 - 2.5;
}
