import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { placesStore } from '../registry/placesStore';
import { newPlace } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import type { MapDocument, Place } from '../model/registryRecords';
import { db } from '../model/localDatabase';
import { mapsStore } from './mapsStore';
import {
  createPlaceOnMap,
  deletePlaceFromMap,
  hidePlacesOnMap,
  mergePlaceInto,
  patchPlaceLocation,
  PLACE_LIMIT_MESSAGE,
  showPlaceOnMap,
} from './placeCommands';
import { installPlacesStore } from '../registry/placesStore';

installPlacesStore();

const point = (x: number, y: number) => ({ basemap: 'main' as const, point: { x, y } });
const maps = () => mapsStore.getState();
const mapOf = (id: string): MapDocument => mapsStore.getState().maps[id];
const placeOf = (id: string): Place | undefined => placesStore.getState().places[id];

function putPlace(place: Place): void {
  placesStore.setState((s) => ({ places: { ...s.places, [place.id]: place } }));
}

beforeEach(() => {
  mapsStore.setState({ maps: {} });
  placesStore.setState({ places: {} });
  workspaceStore.setState({ toasts: [] });
});
afterEach(async () => {
  await maps().flush();
  await placesStore.getState().flush();
});

describe('place commands', () => {
  it('creates a place listed on the map; undo removes both, redo brings both back; both reach the database', async () => {
    const mapId = maps().createMap('c');
    const id = createPlaceOnMap(mapId, point(100, 200), { category: 'dom' })!;
    expect(placeOf(id)).toMatchObject({ name: 'Nowe miejsce', category: 'dom', location: point(100, 200) });
    expect(mapOf(mapId).placeIds).toEqual([id]);
    maps().undo(mapId);
    expect(mapOf(mapId).placeIds).toEqual([]);
    expect(placeOf(id)).toBeUndefined();
    maps().redo(mapId);
    expect(mapOf(mapId).placeIds).toEqual([id]);
    expect(placeOf(id)?.name).toBe('Nowe miejsce');
    await maps().flush();
    await placesStore.getState().flush();
    expect((await db.maps.get(mapId))?.placeIds).toEqual([id]);
    expect((await db.places.get(id))?.name).toBe('Nowe miejsce');
  });

  it('refuses at 5000 places with its own message and a missing map with null', () => {
    const mapId = maps().createMap('c');
    const full: Record<string, Place> = {};
    for (let i = 0; i < 5000; i++) full[`p${i}`] = newPlace({ id: `p${i}` });
    placesStore.setState({ places: full });
    expect(createPlaceOnMap(mapId, point(0, 0))).toBeNull();
    expect(workspaceStore.getState().toasts.map((t) => [t.kind, t.text])).toEqual([['error', PLACE_LIMIT_MESSAGE]]);
    expect(PLACE_LIMIT_MESSAGE).toBe('Limit miejsc w kartotece (5000).');
    expect(mapOf(mapId).placeIds).toEqual([]);
    expect(createPlaceOnMap('missing', point(0, 0))).toBeNull();
  });

  it('undoes a merge: the deleted place, the other\'s former location and the former list come back', () => {
    const mapId = maps().createMap('c');
    const from = newPlace({ id: 'from', name: 'Bar', location: point(500, 600) });
    const into = newPlace({ id: 'into', name: 'Dok', location: point(-10, -20) });
    putPlace(from);
    putPlace(into);
    maps().changeMap(mapId, (m) => ({ ...m, placeIds: ['from'] }), { record: false });
    mergePlaceInto(mapId, 'from', 'into', true);
    expect(placeOf('from')).toBeUndefined();
    expect(placeOf('into')?.location).toEqual(point(500, 600));
    expect(mapOf(mapId).placeIds).toEqual(['into']);
    maps().undo(mapId);
    expect(placeOf('from')).toEqual(from);
    expect(placeOf('into')?.location).toEqual(point(-10, -20));
    expect(mapOf(mapId).placeIds).toEqual(['from']);
    maps().redo(mapId);
    expect(placeOf('from')).toBeUndefined();
    expect(placeOf('into')?.location).toEqual(point(500, 600));
  });

  it('shows a place with a new location as one step, and refuses one already listed without a location', () => {
    const mapId = maps().createMap('c');
    putPlace(newPlace({ id: 'p', location: point(1, 1) }));
    expect(showPlaceOnMap(mapId, 'p', point(7, 8))).toBe(true);
    expect(showPlaceOnMap(mapId, 'p')).toBe(false);
    expect(showPlaceOnMap(mapId, 'missing')).toBe(false);
    maps().undo(mapId);
    expect(mapOf(mapId).placeIds).toEqual([]);
    expect(placeOf('p')?.location).toEqual(point(1, 1));
    expect(maps().canUndo(mapId)).toBe(false);
  });

  it('keeps the other places of a map without a list when one is hidden or added', () => {
    const mapId = maps().createMap('c');
    for (const id of ['a', 'b', 'c']) putPlace(newPlace({ id, location: point(0, 0) }));
    maps().changeMap(mapId, (m) => {
      const { placeIds: _dropped, ...rest } = m;
      return rest;
    }, { record: false });
    hidePlacesOnMap(mapId, ['b']);
    expect(mapOf(mapId).placeIds).toEqual(['a', 'c']);
    hidePlacesOnMap(mapId, ['b']);
    expect(maps().canUndo(mapId)).toBe(true);
    maps().undo(mapId);
    expect(mapOf(mapId).placeIds).toBeUndefined();
    expect(maps().canUndo(mapId)).toBe(false);
  });

  it('deletes a place through the map so that undo brings the whole record back', () => {
    const mapId = maps().createMap('c');
    const place = newPlace({ id: 'p', name: 'Warsztat', location: point(3, 3) });
    putPlace(place);
    deletePlaceFromMap(mapId, 'p');
    expect(placeOf('p')).toBeUndefined();
    maps().undo(mapId);
    expect(placeOf('p')).toEqual(place);
  });

  it('patches an area location with the point at its centroid, recorded once', () => {
    const mapId = maps().createMap('c');
    const area = [
      { x: 0, y: 0 },
      { x: 30, y: 0 },
      { x: 30, y: 30 },
      { x: 0, y: 30 },
    ];
    putPlace(newPlace({ id: 'p', location: { basemap: 'main', point: { x: 0, y: 0 }, area, areaOpacity: 0.3 } }));
    patchPlaceLocation(mapId, 'p', { areaColor: '#ff0000' });
    patchPlaceLocation(mapId, 'p', { areaOpacity: 0.5 }, false);
    expect(placeOf('p')?.location).toMatchObject({ point: { x: 15, y: 15 }, areaColor: '#ff0000', areaOpacity: 0.5 });
    maps().undo(mapId);
    expect(placeOf('p')?.location).toEqual({ basemap: 'main', point: { x: 0, y: 0 }, area, areaOpacity: 0.3 });
  });
});
