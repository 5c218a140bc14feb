import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { viewportCenter } from '../../model/stageSize';

/** The board point at the centre of the active board's view; null without an active board. */
export function activeViewportCenter(): Point | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  return board ? viewportCenter(board.viewport) : null;
}
