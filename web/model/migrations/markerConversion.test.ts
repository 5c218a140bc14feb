import { describe, expect, it } from 'vitest';
import { convertMarkersToPlaces, mergeMarkerConversion, type MarkerData } from './markerConversion';
import type { Board } from '../boardRecords';
import type { AreaShape, Link, MapDocument, MarkerShape, Place } from '../registryRecords';
import { newBoard, newMap, newPlace } from '../recordFactories';
import { newConnection, newMapWindow, newNote } from '../elementFactories';

const NOW = 1_700_000_000_000;

const marker = (id: string, patch: Partial<MarkerShape> = {}): MarkerShape => ({
  id,
  kind: 'marker',
  color: '#f00',
  point: { x: 0, y: 0 },
  label: '',
  icon: 'pin',
  ...patch,
});

const map = (id: string, shapes: MapDocument['shapes'], patch: Partial<MapDocument> = {}): MapDocument => ({
  ...newMap('case-1', id),
  id,
  shapes,
  updatedAt: 1,
  ...patch,
});

/** A board with a map window on `mapId` and a note joined to the item `item` inside it. */
function boardThreadingTo(mapId: string, item: string): Board {
  const win = { ...newMapWindow({ x: 0, y: 0 }, mapId, { center: { x: 0, y: 0 }, zoom: 0 }), id: `win-${mapId}` };
  const note = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), id: `note-${mapId}` };
  const thread = { ...newConnection(note.id, win.id), id: `thread-${mapId}`, toItem: item };
  return { ...newBoard('case-1', 'B'), id: `board-${mapId}`, elements: [win, note, thread] };
}

const linkTo = (mapId: string, item: string): Link => ({
  id: `link-${mapId}`,
  caseId: 'case-1',
  a: { type: 'mapShape', docId: mapId, itemId: item },
  b: { type: 'boardElement', docId: 'x', itemId: 'y' },
  note: '',
  createdAt: 1,
});

const data = (patch: Partial<MarkerData>): MarkerData => ({ maps: [], boards: [], links: [], places: [], ...patch });

describe('convertMarkersToPlaces', () => {
  it('turns a house marker into a place and re-points the thread and link that ended at it', () => {
    const m = map('M', [marker('mk', { label: '  Dom Franka ', icon: 'house', point: { x: 99999, y: 100 }, note: 'klucz pod wycieraczką', mentions: ['p'] })]);
    const result = convertMarkersToPlaces(
      data({ maps: [m], boards: [boardThreadingTo('M', 'mk')], links: [linkTo('M', 'mk')] }),
      undefined,
      { now: NOW },
    );
    expect(result.count).toBe(1);
    expect(result.left).toBe(0);
    const [place] = result.places;
    expect(place).toMatchObject({
      id: 'mk',
      name: 'Dom Franka',
      category: 'dom',
      icon: '🏠',
      notes: 'klucz pod wycieraczką',
      location: { basemap: 'main', point: { x: 6450, y: 100 } },
      createdAt: NOW,
    });
    expect(place).not.toHaveProperty('mentions');
    expect(result.maps).toEqual([{ ...m, shapes: [], placeIds: ['mk'], updatedAt: NOW }]);
    const thread = result.boards[0].elements.find((e) => e.kind === 'connection');
    expect(thread).toMatchObject({ toItem: 'place:mk' });
    expect(result.links[0].a.itemId).toBe('place:mk');
  });

  it.each([
    ['car', 'inne', '🚗'],
    ['star', 'inne', '⭐'],
    ['unknown', 'inne', '📍'],
  ])('a %s marker becomes category %s with %s', (icon, category, emoji) => {
    const m = map('M', [marker('mk', { icon: icon as MarkerShape['icon'] })]);
    expect(convertMarkersToPlaces(data({ maps: [m] }), undefined, { now: NOW }).places[0]).toMatchObject({
      name: 'Miejsce',
      category,
      icon: emoji,
    });
  });

  it('gives a marker whose id is already a place id a new id', () => {
    const existing = newPlace({ id: 'mk' });
    const result = convertMarkersToPlaces(data({ maps: [map('M', [marker('mk')])], places: [existing] }));
    expect(result.places[0].id).not.toBe('mk');
    expect(result.maps[0].placeIds).toEqual([result.places[0].id]);
  });

  it('gives two markers sharing an id on different maps two places, each thread finding its own', () => {
    const result = convertMarkersToPlaces(
      data({
        maps: [map('M1', [marker('same', { label: 'A' })]), map('M2', [marker('same', { label: 'B' })])],
        boards: [boardThreadingTo('M1', 'same'), boardThreadingTo('M2', 'same')],
        links: [linkTo('M1', 'same'), linkTo('M2', 'same')],
      }),
    );
    const [a, b] = result.places;
    expect(a.id).toBe('same');
    expect(b.id).not.toBe('same');
    expect(new Set(mergeMarkerConversion(data({}), result).places.map((p) => p.id)).size).toBe(2);
    const toItem = (boardId: string) =>
      result.boards.find((x) => x.id === boardId)!.elements.find((e) => e.kind === 'connection')!;
    expect(toItem('board-M1')).toMatchObject({ toItem: `place:${a.id}` });
    expect(toItem('board-M2')).toMatchObject({ toItem: `place:${b.id}` });
    expect(result.links.map((l) => l.a.itemId)).toEqual([`place:${a.id}`, `place:${b.id}`]);
  });

  it('stops at the capacity: with 4999 places and three markers one converts and two stay', () => {
    const places = Array.from({ length: 4999 }, (_, i) => newPlace({ id: `p${i}` }));
    const m = map('M', [marker('a'), marker('b'), marker('c')], { placeIds: [] });
    const result = convertMarkersToPlaces(data({ maps: [m], places }));
    expect(result.count).toBe(1);
    expect(result.left).toBe(2);
    expect(result.maps[0].shapes.map((s) => s.id)).toEqual(['b', 'c']);
  });

  it('gives a map without placeIds and without markers the places on its basemap, updatedAt unchanged', () => {
    const onMain = newPlace({ id: 'main-place', location: { basemap: 'main', point: { x: 0, y: 0 } } });
    const onCayo = newPlace({ id: 'cayo-place', location: { basemap: 'cayo', point: { x: 4000, y: -5000 } } });
    const unplaced = newPlace({ id: 'nowhere' });
    const { placeIds: _omit, ...legacy } = map('M', []);
    const listed = map('L', [], { placeIds: ['x'] });
    const result = convertMarkersToPlaces(data({ maps: [legacy as MapDocument, listed], places: [onMain, onCayo, unplaced] }));
    expect(result.maps).toEqual([{ ...legacy, placeIds: ['main-place'] }]);
  });

  it('turns areas into terrain places at their centroid and leaves areas without points', () => {
    const area: AreaShape = {
      id: 'ar',
      kind: 'area',
      color: '#00ff00',
      opacity: 0.4,
      points: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 4 }, { x: 0, y: 4 }],
      note: '\n  Plac budowy  \nreszta',
    };
    const empty: AreaShape = { ...area, id: 'empty', points: [] };
    const two: AreaShape = { ...area, id: 'two', points: [{ x: 0, y: 0 }, { x: 2, y: 0 }], note: undefined };
    const result = convertMarkersToPlaces(data({ maps: [map('M', [area, empty, two])] }));
    expect(result.left).toBe(0);
    expect(result.places[0]).toMatchObject({
      name: 'Plac budowy',
      category: 'teren',
      notes: area.note,
      location: { basemap: 'main', point: { x: 2, y: 2 }, area: area.points, areaColor: '#00ff00', areaOpacity: 0.4 },
    });
    expect(result.places[0]).not.toHaveProperty('icon');
    expect(result.places[1]).toMatchObject({ name: 'Obszar', notes: '', location: { point: { x: 1, y: 0 } } });
    expect(result.places[1].location).not.toHaveProperty('area');
    expect(result.maps[0].shapes).toEqual([empty]);
  });

  it('changes no board or link when nothing was converted', () => {
    const result = convertMarkersToPlaces(data({ maps: [map('M', [])], boards: [boardThreadingTo('M', 'gone')], links: [linkTo('M', 'gone')] }));
    expect(result.boards).toEqual([]);
    expect(result.links).toEqual([]);
  });
});

describe('mergeMarkerConversion', () => {
  it('replaces changed records by id and appends the new places', () => {
    const m = map('M', [marker('mk')]);
    const other = map('O', [], { placeIds: [] });
    const old = newPlace({ id: 'old' }) as Place;
    const input = data({ maps: [m, other], places: [old] });
    const merged = mergeMarkerConversion(input, convertMarkersToPlaces(input));
    expect(merged.maps[0].shapes).toEqual([]);
    expect(merged.maps[1]).toBe(other);
    expect(merged.places.map((p) => p.id)).toEqual(['old', 'mk']);
  });
});
