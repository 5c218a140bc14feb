// What the keyboard map hands on to parts of the page that come later: the
// map's stations. Until each lands its stand-in here does nothing; the module
// that brings it replaces the body.

/** Hides the map's cell-tower stations, or shows them again. */
export function toggleMapBts(_mapId: string): void {
  // Filled in by the cell-tower station store.
}
