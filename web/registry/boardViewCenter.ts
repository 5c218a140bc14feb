// Where a "Wstaw" button puts its card: the middle of the active board's view.
import type { Point } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { viewportCenter } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';

/** The board point at the centre of the active board's view; null without an active board. */
export function boardViewCenter(): Point | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  return board ? viewportCenter(board.viewport) : null;
}
