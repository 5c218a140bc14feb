// Pure operations on place locations; every result is canonical.
import type { Point } from '../model/boardRecords';
import { canonicalLocation, polygonCentroid } from '../model/placeLocation';
import type { BasemapId, Place, PlaceLocation } from '../model/registryRecords';

/** An area location whose point is the area's centroid; absent colour and opacity stay absent. */
export function areaLocation(basemap: BasemapId, area: Point[], areaColor?: string, areaOpacity?: number): PlaceLocation {
  const location: PlaceLocation = { basemap, point: polygonCentroid(area), area };
  if (areaColor !== undefined) location.areaColor = areaColor;
  if (areaOpacity !== undefined) location.areaOpacity = areaOpacity;
  return canonicalLocation(location);
}

export function translateLocation(location: PlaceLocation, dx: number, dy: number): PlaceLocation {
  const moved: PlaceLocation = { ...location, point: { x: location.point.x + dx, y: location.point.y + dy } };
  if (location.area) moved.area = location.area.map((p) => ({ x: p.x + dx, y: p.y + dy }));
  return canonicalLocation(moved);
}

/** The place moved to the point: an area keeps its shape with its centroid there, else a plain point. */
export function relocateLocation(place: Pick<Place, 'location'>, basemap: BasemapId, point: Point): PlaceLocation {
  const location = place.location;
  if (location?.area && location.area.length > 0) {
    const c = polygonCentroid(location.area);
    const moved: PlaceLocation = {
      basemap,
      point,
      area: location.area.map((p) => ({ x: p.x + point.x - c.x, y: p.y + point.y - c.y })),
    };
    if (location.areaColor !== undefined) moved.areaColor = location.areaColor;
    if (location.areaOpacity !== undefined) moved.areaOpacity = location.areaOpacity;
    return canonicalLocation(moved);
  }
  return canonicalLocation({ basemap, point: { x: point.x, y: point.y } });
}
