// Drops on the open board of what the case drawer and the library drag.
import { appendElements } from '../model/boardOps';
import type { CardElement, Point } from '../model/boardRecords';
import { newBoardLink, newMapWindow, newTimelineWindow } from '../model/elementFactories';
import { currentBasemaps } from '../model/basemaps';
import { currentMaps, currentTimelines } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { fitShapesView } from '../maps/mapView';
import { soundWindowView } from '../maps/mapWindows';
import { LIBRARY_DRAG_TYPES } from '../ui/dragTypes';
import { dropLibraryItem } from '../registry/libraryInsert';
import { getTheme } from '../ui/theme';
import { windowContentRect } from '../ui/windowFrames';
import { newWindowRange } from './timelineWindowInsert';

export const DND_BOARD = 'application/x-quovra-board';
export const DND_MAP = 'application/x-quovra-map';
export const DND_TIMELINE = 'application/x-quovra-timeline';

/** The part of a drop's data transfer read here. */
export interface DropData {
  readonly types: readonly string[];
  getData(type: string): string;
}

const carries = (data: DropData, type: string): boolean => Array.from(data.types).includes(type);

/**
 * Puts a card centred on the point on top of the active board as one undo
 * step, selected alone with the select tool. Nothing happens without an
 * active board, or when the dragged document is of another case.
 */
function dropDocumentCard(
  workspace: WorkspaceStore,
  documentCaseId: string | undefined,
  point: Point,
  makeCard: (at: Point) => CardElement,
): void {
  const state = workspace.getState();
  const board = getOwn(state.boards, state.activeBoardId);
  if (!board || documentCaseId === undefined || documentCaseId !== board.caseId) return;
  const made = makeCard(point);
  const card: CardElement = { ...made, x: point.x - made.width / 2, y: point.y - made.height / 2 };
  state.changeBoard((current) => appendElements(current, [card]));
  state.setSelection([card.id]);
  state.setTool('select');
}

/** A board-link card to another board of the same case. */
export function dropBoardLink(boardId: string, point: Point, workspace: WorkspaceStore = workspaceStore): void {
  const { boards, activeBoardId } = workspace.getState();
  if (boardId === activeBoardId) return;
  const target = getOwn(boards, boardId);
  dropDocumentCard(workspace, target?.caseId, point, (at) => newBoardLink(at, boardId));
}

/**
 * A 480 × 360 window of a map of the board's case: the map's stored view
 * (within a window's zoom bounds), or fitted to its shapes when it has any.
 */
export function dropMapWindow(mapId: string, point: Point, workspace: WorkspaceStore = workspaceStore): void {
  const map = getOwn(currentMaps(), mapId);
  const basemap = map === undefined ? undefined : getOwn(currentBasemaps(), map.basemap);
  dropDocumentCard(workspace, map?.caseId, point, (at) => {
    if (map === undefined || basemap === undefined) return newMapWindow(at, mapId, map?.view ?? { center: { x: 0, y: 0 }, zoom: 0 });
    const window = newMapWindow(at, mapId, soundWindowView(map.view, basemap));
    if (map.shapes.length === 0) return window;
    const content = windowContentRect(window, getTheme());
    return { ...window, view: fitShapesView(map, basemap, { width: content.width, height: content.height }) };
  });
}

/** A 560 × 220 window of a timeline of the board's case, fitted to its items or at its own view. */
export function dropTimelineWindow(timelineId: string, point: Point, workspace: WorkspaceStore = workspaceStore): void {
  const timeline = getOwn(currentTimelines(), timelineId);
  if (timeline === undefined) return;
  dropDocumentCard(workspace, timeline.caseId, point, (at) => newTimelineWindow(at, timelineId, newWindowRange(timeline)));
}

/**
 * Whether the drag carried a type the board takes; with a point the drop is
 * carried out. A library item that cannot be inserted is still taken, and
 * changes nothing.
 */
export function handleBoardDrop(data: DropData, point?: Point, workspace: WorkspaceStore = workspaceStore): boolean {
  if (carries(data, DND_BOARD)) {
    if (point) dropBoardLink(data.getData(DND_BOARD), point, workspace);
    return true;
  }
  if (carries(data, DND_MAP)) {
    if (point) dropMapWindow(data.getData(DND_MAP), point, workspace);
    return true;
  }
  if (carries(data, DND_TIMELINE)) {
    if (point) dropTimelineWindow(data.getData(DND_TIMELINE), point, workspace);
    return true;
  }
  if (!LIBRARY_DRAG_TYPES.some((type) => carries(data, type))) return false;
  if (point) dropLibraryItem(data, point);
  return true;
}
