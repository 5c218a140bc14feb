// What the hint bar reads of the open map's editor: its tool, whether a place
// is being pinned and whether the routes panel is open. The map editor brings
// its own state; until then a map reads as the select tool with nothing open.
export interface MapHintState {
  tool: string;
  pinning: boolean;
  routesOpen: boolean;
}

const IDLE: MapHintState = Object.freeze({ tool: 'select', pinning: false, routesOpen: false });

/** The open map's editor state for the hint; `mapId` is null when no map is open. */
export function useMapHintState(_mapId: string | null): MapHintState {
  return IDLE;
}
