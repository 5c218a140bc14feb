// The board canvas's context-menu event: never the browser's own menu; the
// element menu for the thread or card under the pointer, else the canvas
// menu for the clicked point.
import type Konva from 'konva';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { isPngExportActive } from '../../model/docStores';
import { openContextMenu } from '../../ui/contextMenu/contextMenuStore';
import { isPresenting } from '../presentation/presentationStore';
import { elementIdAt } from '../../threads/hitTest';
import { setMenuFromPointer } from '../../timelines/chronicleRowSelection';
import { screenToBoard } from '../../model/boardGeometry';
import { canvasMenuItems } from './canvasMenuItems';
import { elementMenuItems } from './elementMenuItems';
import { isContextMenuSuppressed } from './suppressContextMenu';
import { threadIdAt } from './threadIdAt';

type MenuEvent = Pick<MouseEvent, 'clientX' | 'clientY' | 'preventDefault'>;

/** The ids a menu on the target acts on: a selection of several that holds it stays, else the target alone. */
export function menuSelection(selection: readonly string[], target: string): readonly string[] {
  return selection.length > 1 && selection.includes(target) ? selection : [target];
}

export function onBoardContextMenu(event: MenuEvent, stage: Konva.Stage | null): void {
  event.preventDefault();
  const workspace = workspaceStore.getState();
  const board = getOwn(workspace.boards, workspace.activeBoardId);
  if (!stage || !board || isPngExportActive() || isPresenting() || isContextMenuSuppressed()) return;
  const box = stage.container().getBoundingClientRect();
  const stagePoint = { x: event.clientX - box.left, y: event.clientY - box.top };
  const boardPoint = screenToBoard(stagePoint, board.viewport);
  const target = threadIdAt(stage, stagePoint) ?? elementIdAt(board.elements, boardPoint);
  if (target === null) {
    openContextMenu(event.clientX, event.clientY, canvasMenuItems(boardPoint));
    return;
  }
  if (workspace.editingId !== null) workspace.setEditingId(null);
  setMenuFromPointer(true);
  const chosen = menuSelection(workspace.selection, target);
  if (chosen !== workspace.selection) workspace.setSelection([...chosen]);
  openContextMenu(event.clientX, event.clientY, elementMenuItems(chosen));
}
