// Putting a map window on the active board: at a given point or at the
// centre of what the toolbox and the properties panel leave visible.
import { appendElements } from '../model/boardOps';
import type { CardElement, Point } from '../model/boardRecords';
import { screenToBoard } from '../model/boardGeometry';
import { caseMap } from '../model/boardTree';
import { currentBasemaps } from '../model/basemaps';
import { currentMaps } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import { viewportCenter } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';
import { snippetMapWindow, wholeMapWindow } from '../maps/mapWindows';

const TOOLBOX_GAP = 8;
const NARROWEST = 40;

/**
 * The board point at the centre of the part of the canvas that the toolbox
 * and the properties panel leave free; null without an active board.
 */
export function visibleBoardCentre(): Point | null {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return null;
  const canvas = typeof document === 'undefined' ? null : document.querySelector('[data-testid="board-canvas"]');
  if (canvas === null) return viewportCenter(board.viewport);
  const box = canvas.getBoundingClientRect();
  const toolbox = document.querySelector('.toolbox');
  let left = toolbox === null ? 0 : Math.max(0, toolbox.getBoundingClientRect().right + TOOLBOX_GAP - box.left);
  const workspace = document.querySelector<HTMLElement>('[data-testid="workspace"]');
  const panel = workspace === null ? 0 : Number.parseFloat(workspace.style.getPropertyValue('--panel-w'));
  const workspaceRight = workspace === null ? box.right : workspace.getBoundingClientRect().right;
  let right = Math.min(box.width, workspaceRight - (Number.isFinite(panel) ? panel : 0) - box.left);
  if (right - left < NARROWEST) {
    left = 0;
    right = box.width;
  }
  return screenToBoard({ x: (left + right) / 2, y: box.height / 2 }, board.viewport);
}

/** Appends the window on top of the active board as one undo step, selected alone with the select tool. */
export function insertSelectedWindow(element: CardElement): void {
  const state = workspaceStore.getState();
  const board = getOwn(state.boards, state.activeBoardId);
  if (!board) return;
  state.changeBoard((current) => appendElements(current, [element]), { boardId: board.id });
  state.setSelection([element.id]);
  state.setTool('select');
}

/**
 * Puts the map (whole, or the snippet's world rectangle) on the active board
 * as a window centred on the point. False when there is no board, no such
 * map of the board's case, no basemap for it or no point.
 */
export function addMapWindow(mapId: string, snippet?: { a: Point; b: Point } | null, point?: Point | null): boolean {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return false;
  const map = caseMap(currentMaps(), mapId, board.caseId);
  const basemap = map === undefined ? undefined : getOwn(currentBasemaps(), map.basemap);
  const at = point ?? visibleBoardCentre();
  if (map === undefined || basemap === undefined || at === null) return false;
  insertSelectedWindow(snippet ? snippetMapWindow(map, basemap, snippet, at) : wholeMapWindow(map, basemap, at));
  return true;
}

