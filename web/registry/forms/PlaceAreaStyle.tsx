// The colour and opacity of a place's area on a map, each change a step of
// the map's history; an opacity drag is one step.
import { useCallback } from 'react';
import { ColorSwatches } from '../../maps/ColorSwatches';
import { DEFAULT_AREA_OPACITY } from '../../maps/mapEditorStore';
import { patchPlaceLocation, type LocationPatch } from '../../maps/placeCommands';
import { useLivePatch, type PatchChanges } from '../../ui/livePatch';
import { usePlaces } from '../placesStore';

export const DEFAULT_AREA_COLOR = '#27ae60';

export function PlaceAreaStyle({ mapId, placeId }: { mapId: string; placeId: string }) {
  const location = usePlaces((s) => s.places[placeId]?.location ?? null);
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) => patchPlaceLocation(mapId, placeId, changes as LocationPatch, record),
    [mapId, placeId],
  );
  const live = useLivePatch(apply);
  if (!location?.area) return null;
  const end = () => live.endLive();
  return (
    <>
      <ColorSwatches value={location.areaColor ?? DEFAULT_AREA_COLOR} onChange={(areaColor) => live.patch({ areaColor })} />
      <label>
        Przezroczystość
        <input
          type="range"
          min={0.1}
          max={0.8}
          step={0.05}
          value={location.areaOpacity ?? DEFAULT_AREA_OPACITY}
          onChange={(event) => live.patch({ areaOpacity: Number(event.target.value) }, true)}
          onPointerUp={end}
          onBlur={end}
        />
      </label>
    </>
  );
}
