// Writing a recording card's moments to the board it lies on: the player
// keeps the board it was opened for, so a change made as it closes after a
// switch of boards still lands there.
import type { RecordingMoment } from '../../model/boardRecords';
import { patchElement } from '../../model/boardOps';
import { workspaceStore } from '../../model/workspaceStore';

/** One recorded change of the element's moments on that board; nothing when the element is gone. */
export function patchMoments(boardId: string, elementId: string, moments: RecordingMoment[]): void {
  workspaceStore
    .getState()
    .changeBoard(
      (board) =>
        board.elements.some((element) => element.id === elementId) ? patchElement(board, elementId, { moments }) : board,
      { boardId },
    );
}
