// Which registry places a map lists and shows. A map without `placeIds`
// lists every place; membership changes do not stamp `updatedAt` and give the
// map itself back when nothing changes.
import { MAX_PLACES } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument, Place } from '../model/registryRecords';

type Membership = Pick<MapDocument, 'placeIds'>;
type Visibility = Pick<MapDocument, 'placeIds' | 'showPlaces' | 'showAllPlaces' | 'basemap'>;

// One id set per list object, gone with the list.
const listed = new WeakMap<readonly string[], Set<string>>();

function idSet(ids: readonly string[]): Set<string> {
  let set = listed.get(ids);
  if (!set) {
    set = new Set(ids);
    listed.set(ids, set);
  }
  return set;
}

export function mapListsPlace(map: Membership, placeId: string): boolean {
  return map.placeIds === undefined || idSet(map.placeIds).has(placeId);
}

const onBasemap = (map: Pick<MapDocument, 'basemap'>, place: Place): boolean =>
  place.location !== null && place.location !== undefined && place.location.basemap === map.basemap;

export function mapShowsPlace(map: Visibility, place: Place | null | undefined): boolean {
  if (!place || map.showPlaces === false || !onBasemap(map, place)) return false;
  return map.showAllPlaces === true || mapListsPlace(map, place.id);
}

/** The places drawn on a map: its listed places in list order, or every place on its basemap. */
export function placesOnMap(map: Visibility, places: Readonly<Record<string, Place>>): Place[] {
  if (map.showPlaces === false) return [];
  if (map.placeIds !== undefined && map.showAllPlaces !== true) {
    const out: Place[] = [];
    for (const id of map.placeIds) {
      const place = getOwn(places, id);
      if (place && onBasemap(map, place)) out.push(place);
    }
    return out;
  }
  return Object.values(places).filter((place) => onBasemap(map, place));
}

export function addPlaceIds<T extends Membership>(map: T, placeIds: readonly string[]): T {
  const current = map.placeIds ?? [];
  const have = idSet(current);
  const added = [...new Set(placeIds)].filter((id) => !have.has(id));
  if (added.length === 0 && map.placeIds !== undefined) return map;
  return { ...map, placeIds: [...current, ...added].slice(0, MAX_PLACES) };
}

export function removePlaceIds<T extends Membership>(map: T, placeIds: readonly string[]): T {
  if (map.placeIds === undefined) return { ...map, placeIds: [] };
  const gone = new Set(placeIds);
  if (!map.placeIds.some((id) => gone.has(id))) return map;
  return { ...map, placeIds: map.placeIds.filter((id) => !gone.has(id)) };
}

/**
 * The map with its implicit list made explicit: a map without `placeIds`
 * shows every place on its basemap, so those become its list before a place
 * is added or taken off, or the others would vanish from it.
 */
export function withExplicitPlaceIds<T extends Visibility>(map: T, places: Readonly<Record<string, Place>>): T {
  if (map.placeIds !== undefined) return map;
  const ids = Object.values(places)
    .filter((place) => onBasemap(map, place))
    .map((place) => place.id);
  return { ...map, placeIds: ids.slice(0, MAX_PLACES) };
}
