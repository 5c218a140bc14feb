// The step to the next or previous board of the presented case.
import { adjacentBoard } from '../../model/boardOrder';
import { openDocument, type DocumentOpener } from '../../model/documentOpener';
import { workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';

/** Opens the board `step` places away in the case's tree order; false at either end. */
export function presentAdjacentBoard(
  step: 1 | -1,
  app: WorkspaceStore = workspaceStore,
  open: DocumentOpener = openDocument,
): boolean {
  const { boards, activeBoardId } = app.getState();
  if (activeBoardId === null) return false;
  const next = adjacentBoard(boards, activeBoardId, step);
  if (!next) return false;
  open({ kind: 'board', id: next.id });
  return true;
}
