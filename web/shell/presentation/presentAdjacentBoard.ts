// The step to the next or previous board of the presented case.
import { adjacentBoard } from '../tabs/boardOrder';
import { docStores, openDocument, type NavigationStores } from '../tabs/navigation';

/** Opens the board `step` places away in the case's tree order; false at either end. */
export function presentAdjacentBoard(step: 1 | -1, stores: NavigationStores = docStores()): boolean {
  const { boards, activeBoardId } = stores.app.getState();
  if (activeBoardId === null) return false;
  const next = adjacentBoard(boards, activeBoardId, step);
  if (!next) return false;
  openDocument({ kind: 'board', id: next.id }, {}, stores);
  return true;
}
