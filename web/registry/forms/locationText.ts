// How a place's location reads in its form.
import type { PlaceLocation } from '../../model/registryRecords';
import { DEFAULT_BASEMAPS } from '../../model/basemaps';
import { getOwn } from '../../model/recordHelpers';

/** "Brak", else "<basemap>[ · obszar] · X <x>, Y <y>" with the point rounded. */
export function locationText(location: PlaceLocation | null | undefined): string {
  if (!location) return 'Brak';
  const basemap = getOwn(DEFAULT_BASEMAPS, location.basemap)?.label ?? location.basemap;
  const area = location.area ? ' · obszar' : '';
  return `${basemap}${area} · X ${Math.round(location.point.x)}, Y ${Math.round(location.point.y)}`;
}
