// What the keyboard map and the paste handler hand on to parts of the page
// that come later: the board's keyboard-opened context menu, the insert dialogs and cards, the map's stations, the map-window pan
// and the canvas's insertions. Until each lands its stand-in here does nothing
// (and reports that nothing happened where a caller asks); the module that
// brings it replaces the body.
import type { MapWindowElement, Point } from '../../model/boardRecords';

export type PanDirection = 'left' | 'right' | 'up' | 'down';

/** Opens the open board's or map's context menu at its selection; whether a menu opened. */
export function openContextMenuFromKeyboard(): boolean {
  return false;
}

/** A new case event and its card at the view centre; the event id, or null when none was made. */
export function createEventCard(): string | null {
  return null;
}

/** A chronicle card at the view centre; its id, or null when none was made. */
export function insertChronicleCard(): string | null {
  return null;
}

/** Opens the dialog that inserts a map or timeline window. */
export function openInsertDoc(_kind: 'map' | 'timeline'): void {
  // Filled in by the insert dialogs.
}

/** Hides the map's cell-tower stations, or shows them again. */
export function toggleMapBts(_mapId: string): void {
  // Filled in by the cell-tower station store.
}

/** Pans a map window's view one step, a fine step when asked. */
export function panMapWindow(_window: MapWindowElement, _direction: PanDirection, _fine: boolean): void {
  // Filled in by the element commands.
}

/** Imports image files and adds their photo cards at the point. */
export function insertPhotos(_files: readonly File[], _point: Point, _centre: boolean): void {
  // Filled in by the board canvas's photo insertion.
}

/** A note or heading centred on the point, holding the text. */
export function insertTextElement(_kind: 'note' | 'heading', _point: Point, _text?: string): void {
  // Filled in by the board canvas's text insertion.
}

/** Moves the chosen cards of the active board one layer, or to the top or bottom. */
export function reorderElements(_ids: readonly string[], _op: 'front' | 'up' | 'down' | 'back'): void {
  // Filled in by the element commands.
}
