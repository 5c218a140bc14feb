// Layer order of the chosen cards on the active board: one step up or down
// past the nearest overlapping card, or to the top or the bottom.
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { bringToFront, moveLayer, sendToBack } from './zOrder';

export type LayerOp = 'front' | 'up' | 'down' | 'back';

const NOTHING_ABOVE = 'Nic na tym nie leży — jest już na wierzchu.';
const NOTHING_BELOW = 'Nic pod tym nie leży — jest już na spodzie.';

/**
 * `up` and `down` record a change only when the order changes, and otherwise
 * say why nothing moved; `front` and `back` always record one.
 */
export function reorderElements(ids: readonly string[], op: LayerOp, workspace: WorkspaceStore = workspaceStore): void {
  const state = workspace.getState();
  const board = getOwn(state.boards, state.activeBoardId);
  if (!board || ids.length === 0) return;
  if (op === 'up' || op === 'down') {
    const moved = moveLayer(board, ids, op === 'up' ? 1 : -1);
    if (moved === board) {
      state.toast('info', op === 'up' ? NOTHING_ABOVE : NOTHING_BELOW);
      return;
    }
    state.changeBoard(() => moved, { boardId: board.id });
    return;
  }
  state.changeBoard((current) => (op === 'front' ? bringToFront(current, ids) : sendToBack(current, ids)), {
    boardId: board.id,
  });
}
