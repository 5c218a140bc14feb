// What the hint bar reads of the open map's editor: its tool, whether a place
// is being pinned and whether the map's routes panel is open.
import { useShallow } from 'zustand/react/shallow';
import { useMapEditor } from '../../maps/mapEditorStore';

export interface MapHintState {
  tool: string;
  pinning: boolean;
  routesOpen: boolean;
}

/** The open map's editor state for the hint; `mapId` is null when no map is open. */
export function useMapHintState(mapId: string | null): MapHintState {
  return useMapEditor(
    useShallow((s) => ({
      tool: s.tool,
      pinning: s.pinPlaceId !== null,
      routesOpen: mapId !== null && s.routesOpen[mapId] === true,
    })),
  );
}
