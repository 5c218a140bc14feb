// A thread's colour and width, and the sticky choice that new threads take.
// Each command is one undo step, also when the thread already looks so.
import type { Board, BoardElement, ConnectionElement } from '../model/boardRecords';
import { MAX_THREAD_WIDTH, MIN_THREAD_WIDTH } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { threadStyleStore } from '../threads/threadStyleStore';
import { withElements } from '../model/boardOps';

export interface ThreadColor {
  name: string;
  value: string;
}

export const THREAD_COLORS: readonly ThreadColor[] = Object.freeze([
  { name: 'czerwony', value: '#c0392b' },
  { name: 'bordowy', value: '#a3141b' },
  { name: 'pomarańczowy', value: '#e67e22' },
  { name: 'żółty', value: '#f1c40f' },
  { name: 'zielony', value: '#2f6b3a' },
  { name: 'turkusowy', value: '#1aa6a6' },
  { name: 'niebieski', value: '#1f6fd0' },
  { name: 'granatowy', value: '#1b2f5e' },
  { name: 'fioletowy', value: '#7d3c98' },
  { name: 'różowy', value: '#e84393' },
  { name: 'czarny', value: '#2b2f36' },
  { name: 'kremowy', value: '#f3ead0' },
]);

export interface ThreadWidth {
  name: string;
  value: number;
}

export const THREAD_WIDTHS: readonly ThreadWidth[] = Object.freeze([
  { name: 'Cienka', value: 1 },
  { name: 'Normalna', value: 2 },
  { name: 'Gruba', value: 4 },
  { name: 'Bardzo gruba', value: 6 },
]);

/** The width rounded to the nearest half and kept within 1..8; a non-number gives the thinnest. */
export function clampThreadWidth(width: number): number {
  if (!Number.isFinite(width)) return MIN_THREAD_WIDTH;
  const rounded = Math.round(width * 2) / 2;
  return Math.min(MAX_THREAD_WIDTH, Math.max(MIN_THREAD_WIDTH, rounded));
}

/** Whether the id names a thread of the active board. */
function isThreadOnActiveBoard(id: string): boolean {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements.some((element) => element.id === id && element.kind === 'connection') ?? false;
}

/** The board with the thread changed by `change`; always a new board value, so the change is one step. */
function withThread(board: Board, id: string, change: (thread: ConnectionElement) => BoardElement): Board {
  return withElements(
    board,
    board.elements.map((element) => (element.id === id && element.kind === 'connection' ? change(element) : element)),
  );
}

/**
 * Colours the thread and keeps the colour for new threads. `record` false
 * makes no undo step: a live run (the colour input) records only its first change.
 */
export function setThreadColor(id: string, color: string, record = true): void {
  if (!isThreadOnActiveBoard(id)) return;
  threadStyleStore.setState({ color });
  workspaceStore.getState().changeBoard((board) => withThread(board, id, (thread) => ({ ...thread, color })), { record });
}

/**
 * Gives the thread the clamped width and keeps it for new threads; null takes
 * the width away from both, so the thread and later new threads follow the theme.
 */
export function setThreadWidth(id: string, width: number | null, record = true): void {
  if (!isThreadOnActiveBoard(id)) return;
  const w = width === null ? null : clampThreadWidth(width);
  const { width: _previous, ...rest } = threadStyleStore.getState();
  threadStyleStore.setState(w === null ? rest : { ...rest, width: w }, true);
  workspaceStore.getState().changeBoard(
    (board) =>
      withThread(board, id, (thread) => {
        if (w !== null) return { ...thread, width: w };
        const { width: _removed, ...without } = thread;
        return without;
      }),
    { record },
  );
}
