import { describe, expect, it } from 'vitest';
import { newMap, newPlace } from '../model/recordFactories';
import type { MapDocument, Place } from '../model/registryRecords';
import { addPlaceIds, mapListsPlace, mapShowsPlace, placesOnMap, removePlaceIds, withExplicitPlaceIds } from './placeMembership';

const at = (id: string, basemap: 'main' | 'cayo' = 'main'): Place =>
  newPlace({ id, location: { basemap, point: { x: 0, y: 0 } } });

const places = { a: at('a'), b: at('b'), c: at('c', 'cayo'), d: newPlace({ id: 'd' }) };

function map(patch: Partial<MapDocument> = {}): MapDocument {
  return { ...newMap('case'), ...patch };
}

describe('place membership', () => {
  it('gives the same map when nothing is new or nothing is listed', () => {
    const listed = map({ placeIds: ['a', 'b'] });
    expect(addPlaceIds(listed, ['b', 'a'])).toBe(listed);
    expect(removePlaceIds(listed, ['x'])).toBe(listed);
    expect(addPlaceIds(listed, ['c', 'c', 'a']).placeIds).toEqual(['a', 'b', 'c']);
  });

  it('gives a map without a list an explicit one', () => {
    const unlisted = map({ placeIds: undefined });
    expect(addPlaceIds(unlisted, []).placeIds).toEqual([]);
    expect(removePlaceIds(unlisted, ['a']).placeIds).toEqual([]);
    expect(withExplicitPlaceIds(unlisted, places).placeIds).toEqual(['a', 'b']);
  });

  it('follows a changed list, not a cached one', () => {
    const first = map({ placeIds: ['a'] });
    expect(mapListsPlace(first, 'a')).toBe(true);
    const second = removePlaceIds(first, ['a']);
    expect(mapListsPlace(second, 'a')).toBe(false);
    expect(mapListsPlace(map({ placeIds: undefined }), 'zzz')).toBe(true);
  });

  it.each([
    ['listed places in list order on the basemap', { placeIds: ['b', 'c', 'gone', 'a'] }, ['b', 'a']],
    ['every place on the basemap without a list', { placeIds: undefined }, ['a', 'b']],
    ['every place on the basemap with showAllPlaces', { placeIds: ['b'], showAllPlaces: true }, ['a', 'b']],
    ['none with the layer off, even with showAllPlaces', { showPlaces: false, showAllPlaces: true }, []],
  ])('placesOnMap: %s', (_name, patch, expected) => {
    expect(placesOnMap(map(patch), places).map((p) => p.id)).toEqual(expected);
  });

  it('shows a place only when it is on the basemap and listed (or all are shown)', () => {
    const m = map({ placeIds: ['a', 'c'] });
    expect(mapShowsPlace(m, places.a)).toBe(true);
    expect(mapShowsPlace(m, places.b)).toBe(false);
    expect(mapShowsPlace(m, places.c)).toBe(false);
    expect(mapShowsPlace(m, places.d)).toBe(false);
    expect(mapShowsPlace({ ...m, showAllPlaces: true }, places.b)).toBe(true);
    expect(mapShowsPlace(m, undefined)).toBe(false);
  });
});
