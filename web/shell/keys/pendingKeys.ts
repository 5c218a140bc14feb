// What the keyboard map hands on to parts of the page that come later: the
// map's stations and the map-window pan. Until each lands its stand-in here
// does nothing; the module that brings it replaces the body.
import { toggleMapBts as toggleStationsOnMap } from '../../maps/mapBtsCommands';
import type { MapWindowElement } from '../../model/boardRecords';

export type PanDirection = 'left' | 'right' | 'up' | 'down';

/** Hides the map's cell-tower stations, or shows them again. */
export function toggleMapBts(mapId: string): void {
  toggleStationsOnMap(mapId);
}

/** Pans a map window's view one step, a fine step when asked. */
export function panMapWindow(_window: MapWindowElement, _direction: PanDirection, _fine: boolean): void {
  // Filled in by the element commands.
}
