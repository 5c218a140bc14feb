// Dragging a window by its move handle: the whole drag is one undo step,
// taken at the first movement; every move after it writes the window's
// position without recording. A press that never moves changes nothing.
import type { CardElement } from '../../model/boardRecords';
import { workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import { patchElement } from '../../model/boardOps';

type PressEvent = Pick<MouseEvent, 'button' | 'clientX' | 'clientY' | 'preventDefault' | 'stopPropagation'>;

export function startWindowMove(
  el: Pick<CardElement, 'id' | 'x' | 'y'>,
  scale: number,
  down: PressEvent,
  workspace: WorkspaceStore = workspaceStore,
): void {
  if (down.button !== 0) return;
  down.preventDefault();
  down.stopPropagation();
  const start = { x: down.clientX, y: down.clientY };
  const origin = { x: el.x, y: el.y };
  const boardId = workspace.getState().activeBoardId;
  if (boardId === null) return;
  let moved = false;

  const onMove = (event: MouseEvent): void => {
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    if (!moved) {
      if (dx === 0 && dy === 0) return;
      // The board under the drag may have been left meanwhile: then nothing is moved.
      if (workspace.getState().activeBoardId !== boardId) return;
      moved = true;
      workspace.getState().beginGesture();
    }
    const position = { x: origin.x + dx / scale, y: origin.y + dy / scale };
    workspace.getState().changeBoard((board) => patchElement(board, el.id, position), { boardId, record: false });
  };
  const onUp = (): void => {
    window.removeEventListener('mousemove', onMove);
    window.removeEventListener('mouseup', onUp);
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onUp);
}
