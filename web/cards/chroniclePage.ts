// Which rows of a chronicle card are shown: a window scrolled by the wheel
// on the board, the first rows and a count of the rest in a PNG export.
// Each card's offset is view state, kept while the page lives.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { getOwn } from '../model/recordHelpers';

/** The row that adds an event, after the event rows outside export mode. */
export const CHRONICLE_ADD_ROW = Object.freeze({ key: 'add', kind: 'add' as const });
export type ChronicleAddRow = typeof CHRONICLE_ADD_ROW;

/** Chronicle card id → the index of its first shown row, never below 0. */
export const chronicleScrollStore = createStore<Readonly<Record<string, number>>>()(() => ({}));

export function setChronicleScroll(id: string, offset: number): void {
  const next = Math.max(0, offset);
  if (getOwn(chronicleScrollStore.getState(), id) === next) return;
  chronicleScrollStore.setState({ [id]: next });
}

export function useChronicleScroll(id: string): number {
  return useStore(chronicleScrollStore, (s) => getOwn(s, id) ?? 0);
}

export interface ChroniclePage<T> {
  rows: T[];
  /** Index of the first shown row. */
  offset: number;
  /** Rows left out of an export. */
  more: number;
}

/**
 * In export mode all rows when they fit, else the first fit − 1 and the count
 * of the rest; on the board the stored offset, clamped so the window is full,
 * and fit rows from there.
 */
export function chroniclePage<T>(rows: readonly T[], fit: number, offset: number, exporting: boolean): ChroniclePage<T> {
  if (exporting) {
    if (rows.length <= fit) return { rows: [...rows], offset: 0, more: 0 };
    const shown = Math.max(0, fit - 1);
    return { rows: rows.slice(0, shown), offset: 0, more: rows.length - shown };
  }
  const start = Math.min(Math.max(0, offset), Math.max(0, rows.length - fit));
  return { rows: rows.slice(start, start + fit), offset: start, more: 0 };
}

const WHEEL_NOTCH = 60;

/** The offset after a wheel turn: at least one row a turn, about one row per 60 of deltaY. */
export function chronicleWheelOffset(offset: number, deltaY: number, count: number, fit: number): number {
  const direction = deltaY > 0 ? 1 : -1;
  return Math.min(count - fit, offset + direction * Math.max(1, Math.round(Math.abs(deltaY) / WHEEL_NOTCH)));
}

/** "1–5 z 11": the shown rows and how many there are. */
export function chronicleScrollText(offset: number, shown: number, count: number): string {
  return `${offset + 1}–${offset + shown} z ${count}`;
}
