// What the board canvas calls into parts of the page that come later: the
// board's context menu and the map windows' own wheel zoom. Until each lands
// its body does nothing; the module that brings it replaces the body here.
import type Konva from 'konva';
import type { Point } from '../model/boardRecords';

/** The canvas's context-menu event. */
export function onBoardContextMenu(_event: MouseEvent, _stage: Konva.Stage | null): void {
  // Filled in by the board's context menus.
}

/** One wheel step inside the content of a map window: zooms its map about the content point. */
export function wheelZoomMapWindow(_elementId: string, _contentPoint: Point, _deltaY: number): void {
  // Filled in by the map windows.
}
