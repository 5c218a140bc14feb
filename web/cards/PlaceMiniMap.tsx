// The map part of a place card: the place on its basemap, seen through a
// clipped area, or "Brak lokalizacji" when there is nothing to show.
import { useMemo } from 'react';
import { Rect, Text } from 'react-konva';
import type { PlaceCardElement } from '../model/boardRecords';
import type { Place } from '../model/registryRecords';
import { getOwn } from '../model/recordHelpers';
import { useBasemaps } from '../maps/useBasemaps';
import { ClipArea } from './ClipArea';
import { PlaceMapContent } from './pendingCards';
import { placeMapView, placePreviewMap } from './placeCardLayout';
import { useFirstMapOfBasemap } from './useFirstMapOfBasemap';

export const NO_LOCATION_TEXT = 'Brak lokalizacji';

interface PlaceMiniMapProps {
  el: PlaceCardElement;
  place: Place;
  x: number;
  y: number;
  width: number;
  height: number;
  caseId: string | undefined;
}

export function PlaceMiniMap({ el, place, x, y, width, height, caseId }: PlaceMiniMapProps) {
  const location = place.location;
  const basemaps = useBasemaps();
  // A location on a basemap this table does not know has nothing to be drawn on.
  const basemap = location !== null ? getOwn(basemaps, location.basemap) : undefined;
  const firstMap = useFirstMapOfBasemap(basemap !== undefined ? basemap.id : null, caseId);
  const { id, mapStyle } = el;
  const pinScale = firstMap?.placePinScale;
  const labelScale = firstMap?.placeLabelScale;
  // Rebuilt only when what it is made of changes, so the map drawn from it is not redrawn for nothing.
  const preview = useMemo(
    () =>
      location !== null
        ? placePreviewMap({ id, mapStyle }, location, caseId, { placePinScale: pinScale, placeLabelScale: labelScale })
        : null,
    [id, mapStyle, location, caseId, pinScale, labelScale],
  );
  const view = basemap !== undefined ? placeMapView(place, el, basemap) : null;
  const hasArea = width > 0 && height > 0;

  if (preview === null || view === null || !hasArea) {
    return (
      <ClipArea x={x} y={y} width={Math.max(0, width)} height={Math.max(0, height)} name="place-map-area">
        <Rect width={Math.max(0, width)} height={Math.max(0, height)} fill="#9ca3af" listening={false} />
        <Text
          name="place-no-location"
          width={Math.max(0, width)}
          height={Math.max(0, height)}
          padding={6}
          text={NO_LOCATION_TEXT}
          align="center"
          verticalAlign="middle"
          fontFamily="Courier Prime"
          fontStyle="bold"
          fontSize={14}
          fill="#374151"
          listening={false}
        />
      </ClipArea>
    );
  }
  return (
    <ClipArea x={x} y={y} width={width} height={height} name="place-map-area">
      <PlaceMapContent map={preview} view={view} width={width} height={height} onlyPlaceId={place.id} />
    </ClipArea>
  );
}
