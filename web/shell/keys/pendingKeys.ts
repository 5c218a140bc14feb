// What the keyboard map hands on to parts of the page that come later: the
// board's keyboard-opened context menu, the map's stations and the
// map-window pan. Until each lands its stand-in here does nothing
// (and reports that nothing happened where a caller asks); the module that
// brings it replaces the body.
import type { MapWindowElement } from '../../model/boardRecords';

export type PanDirection = 'left' | 'right' | 'up' | 'down';

/** Opens the open board's or map's context menu at its selection; whether a menu opened. */
export function openContextMenuFromKeyboard(): boolean {
  return false;
}

/** Hides the map's cell-tower stations, or shows them again. */
export function toggleMapBts(_mapId: string): void {
  // Filled in by the cell-tower station store.
}

/** Pans a map window's view one step, a fine step when asked. */
export function panMapWindow(_window: MapWindowElement, _direction: PanDirection, _fine: boolean): void {
  // Filled in by the element commands.
}
