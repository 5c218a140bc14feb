// The name field under a place just made on the map, while the editor names
// it. A place that is gone, or that stands on another basemap, closes it.
import { useEffect } from 'react';
import type { Basemap } from '../model/basemaps';
import { placeAnchor } from '../model/placeLocation';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { useMapEditor } from '../maps/mapEditorStore';
import { useMapPlaces } from '../maps/mapPlaces';
import { mapWorldToScreen, type Size } from '../maps/mapProjection';
import { PlaceNameField } from '../registry/forms/PlaceNameField';

export function PlaceNamingOverlay({ map, basemap, size }: { map: MapDocument; basemap: Basemap; size: Size }) {
  const placeId = useMapEditor((s) => s.namingPlaceId);
  const setNamingPlaceId = useMapEditor((s) => s.setNamingPlaceId);
  const places = useMapPlaces();
  const place = placeId !== null ? getOwn(places, placeId) : undefined;
  const anchor = place ? placeAnchor(place) : null;
  const here = anchor !== null && place?.location?.basemap === map.basemap;

  useEffect(() => {
    if (placeId !== null && !here) setNamingPlaceId(null);
  }, [placeId, here, setNamingPlaceId]);

  if (placeId === null || !place || !anchor || !here) return null;
  const at = mapWorldToScreen(basemap, map.view, size, anchor);
  const isArea = (place.location?.area?.length ?? 0) > 0;
  return <PlaceNameField key={placeId} mapId={map.id} placeId={placeId} x={at.x} y={at.y + (isArea ? 14 : 8)} />;
}
