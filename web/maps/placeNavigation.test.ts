import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { newMap, newPlace } from '../model/recordFactories';
import type { BasemapId, MapDocument, Place } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { jumpToEndpoint } from '../registry/fields/jumpToEndpoint';
import { placesStore } from '../registry/placesStore';
import { shellStore } from '../ui/shellStore';
import { mapEditorStore } from './mapEditorStore';
import { mapsStore } from './mapsStore';
import {
  dropPlaceOnMap,
  MOVE_PIN_QUESTION,
  PLACE_HIDDEN_MESSAGE,
  pickMapForPlace,
  showPlaceOnCaseMap,
} from './placeNavigation';
// The map opens through its document route, as in the page.
import { installMapDocumentRoute } from './mapDocumentRoute';
import { installDocumentOpener } from '../shell/tabs/navigation';
import { installPlacesStore } from '../registry/placesStore';

installMapDocumentRoute();
installPlacesStore();
installDocumentOpener();

const maps = () => mapsStore.getState();
const editor = () => mapEditorStore.getState();
const mapOf = (id: string): MapDocument => maps().maps[id];
const placeOf = (id: string): Place => placesStore.getState().places[id];

function putPlace(id: string, location: Place['location']): Place {
  const place = { ...newPlace({ name: id, location }), id };
  placesStore.setState((s) => ({ places: { ...s.places, [id]: place } }));
  return place;
}

function putMap(id: string, patch: Partial<MapDocument> = {}): MapDocument {
  const map = { ...newMap('c1'), id, ...patch };
  mapsStore.setState((s) => ({ maps: { ...s.maps, [id]: map } }));
  return map;
}

const at = (x: number, y: number, basemap: BasemapId = 'main') => ({ basemap, point: { x, y } });

beforeEach(() => {
  mapsStore.setState({ maps: {} });
  placesStore.setState({ places: {} });
  workspaceStore.setState({ toasts: [] });
  activeDocumentStore.getState().closeDoc();
  editor().reset();
});
afterEach(async () => {
  await maps().flush();
  await placesStore.getState().flush();
});

describe('pickMapForPlace', () => {
  const map = (id: string, createdAt: number, placeIds?: string[], basemap: BasemapId = 'main', caseId = 'c1') => {
    const m = { ...newMap(caseId), id, createdAt, basemap };
    if (placeIds === undefined) delete m.placeIds;
    else m.placeIds = placeIds;
    return m;
  };
  const place = { id: 'p', location: at(1, 1) };

  it.each([
    ['the open map when it lists the place', [map('old', 1, ['p']), map('open', 3, ['p'])], 'open', 'open'],
    ['then the oldest that lists it', [map('old', 1, []), map('mid', 2, ['p']), map('new', 3, ['p'])], null, 'mid'],
    ['a map without a list lists every place', [map('old', 1, []), map('all', 2)], null, 'all'],
    ['none lists it: the open map on that basemap', [map('old', 1, []), map('open', 3, [])], 'open', 'open'],
    ['none lists it and none is open: the oldest', [map('new', 3, []), map('old', 1, [])], null, 'old'],
    [
      'maps of other basemaps and cases do not count',
      [map('cayo', 1, ['p'], 'cayo'), map('other', 1, ['p'], 'main', 'c2'), map('here', 5, [])],
      'cayo',
      'here',
    ],
    ['no map on that basemap', [map('cayo', 1, ['p'], 'cayo')], null, null],
  ])('%s', (_name, list, openId, expected) => {
    const all = Object.fromEntries(list.map((m) => [m.id, m]));
    expect(pickMapForPlace(place, 'c1', all, openId)?.id ?? null).toBe(expected);
  });

  it('gives nothing for a place without location or without a case', () => {
    const all = { m: map('m', 1) };
    expect(pickMapForPlace({ id: 'p', location: null }, 'c1', all, null)).toBeNull();
    expect(pickMapForPlace(place, null, all, null)).toBeNull();
  });
});

describe('showPlaceOnCaseMap', () => {
  it('opens the map centred on a listed place at the same zoom, selects it and closes the drawer', () => {
    const map = putMap('m', { placeIds: ['p'], view: { center: { x: 0, y: 0 }, zoom: 2 } });
    const place = putPlace('p', at(300, 400));
    editor().setUntil(99);
    shellStore.setState({ open: 'places' } as never);
    expect(showPlaceOnCaseMap(place, 'c1')).toBe(true);
    expect(activeDocumentStore.getState().doc).toEqual({ kind: 'map', id: 'm' });
    expect(mapOf('m').view).toEqual({ center: { x: 300, y: 400 }, zoom: map.view.zoom });
    expect(editor()).toMatchObject({ selection: ['place:p'], tool: 'select', until: null });
    expect(shellStore.getState().open).toBeNull();
  });

  it('gives false and closes nothing for a place on a basemap without a map of the case', () => {
    putMap('m');
    const place = putPlace('p', at(1, 1, 'cayo'));
    shellStore.setState({ open: 'places' } as never);
    expect(showPlaceOnCaseMap(place, 'c1')).toBe(false);
    expect(shellStore.getState().open).toBe('places');
    expect(activeDocumentStore.getState().doc).toBeNull();
  });

  it('offers to show a hidden place, listing it in one undo step', () => {
    putMap('m', { placeIds: [] });
    const place = putPlace('p', at(5, 5));
    expect(showPlaceOnCaseMap(place, 'c1')).toBe(true);
    expect(editor().selection).toEqual([]);
    const toast = workspaceStore.getState().toasts.at(-1);
    expect(toast).toMatchObject({ kind: 'info', text: PLACE_HIDDEN_MESSAGE, action: { label: 'Pokaż na tej mapie' } });
    toast?.action?.run();
    expect(mapOf('m').placeIds).toEqual(['p']);
    expect(editor().selection).toEqual(['place:p']);
    maps().undo('m');
    expect(mapOf('m').placeIds).toEqual([]);
    expect(maps().canUndo('m')).toBe(false);
  });
});

describe('dropPlaceOnMap', () => {
  it('asks before moving a pin from another basemap; "Anuluj" changes nothing', async () => {
    putMap('m', { placeIds: [] });
    putPlace('p', at(7, 7, 'cayo'));
    const confirm = vi.fn(() => Promise.resolve(false));
    expect(await dropPlaceOnMap('m', 'p', { x: 50, y: 60 }, confirm)).toBe(false);
    expect(confirm).toHaveBeenCalledWith(MOVE_PIN_QUESTION, { ok: 'Przenieś', cancel: 'Anuluj' });
    expect(placeOf('p').location).toEqual(at(7, 7, 'cayo'));
    expect(mapOf('m').placeIds).toEqual([]);
    expect(maps().canUndo('m')).toBe(false);
  });

  it.each([
    ['without location: pinned at the drop', null, true, at(50, 60)],
    ['from another basemap, answered "Przenieś": moved to the drop', at(7, 7, 'cayo'), true, at(50, 60)],
    ['already on this basemap: only listed, its spot kept', at(7, 7), true, at(7, 7)],
  ])('%s', async (_name, location, answer, expected) => {
    putMap('m', { placeIds: [] });
    putPlace('p', location);
    activeDocumentStore.getState().openMap('m');
    editor().setTool('area');
    expect(await dropPlaceOnMap('m', 'p', { x: 50, y: 60 }, () => Promise.resolve(answer))).toBe(true);
    expect(placeOf('p').location).toEqual(expected);
    expect(mapOf('m').placeIds).toEqual(['p']);
    expect(editor()).toMatchObject({ tool: 'select', selection: ['place:p'] });
    maps().undo('m');
    expect(mapOf('m').placeIds).toEqual([]);
    expect(placeOf('p').location).toEqual(location);
  });

  it('gives false when the place is already listed and located here, still selecting it', async () => {
    putMap('m', { placeIds: ['p'] });
    putPlace('p', at(7, 7));
    activeDocumentStore.getState().openMap('m');
    expect(await dropPlaceOnMap('m', 'p', { x: 50, y: 60 }, () => Promise.resolve(true))).toBe(false);
    expect(editor().selection).toEqual(['place:p']);
  });
});

describe('"Skocz do" on a pin', () => {
  it('opens its map centred on it with the pin selected', () => {
    putMap('m', { placeIds: ['p'] });
    putPlace('p', { basemap: 'main', point: { x: 0, y: 0 }, area: [{ x: 0, y: 0 }, { x: 20, y: 0 }, { x: 20, y: 20 }, { x: 0, y: 20 }] });
    expect(jumpToEndpoint({ type: 'mapShape', docId: 'm', itemId: 'place:p' })).toBe(true);
    expect(activeDocumentStore.getState().doc).toEqual({ kind: 'map', id: 'm' });
    expect(mapOf('m').view.center).toEqual({ x: 10, y: 10 });
    expect(editor().selection).toEqual(['place:p']);
  });

  it('gives false for a missing place or map', () => {
    putMap('m');
    expect(jumpToEndpoint({ type: 'mapShape', docId: 'm', itemId: 'place:gone' })).toBe(false);
    expect(jumpToEndpoint({ type: 'mapShape', docId: 'gone', itemId: 'place:gone' })).toBe(false);
    expect(activeDocumentStore.getState().doc).toBeNull();
  });
});
