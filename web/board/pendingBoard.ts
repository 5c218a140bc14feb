// What the board canvas calls into parts of the page that come later: the
// map windows' own wheel zoom. Until it lands its body does nothing; the
// module that brings it replaces the body here.
import type { Point } from '../model/boardRecords';

/** One wheel step inside the content of a map window: zooms its map about the content point. */
export function wheelZoomMapWindow(_elementId: string, _contentPoint: Point, _deltaY: number): void {
  // Filled in by the map windows.
}
