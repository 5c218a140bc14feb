import { beforeEach, describe, expect, it } from 'vitest';
import { documentNoticesStore } from '../model/documentNotices';
import { withHeldParts } from '../model/heldParts';
import type { MapDocument } from '../model/registryRecords';
import { enteringMaps, readMap } from './mapEntry';
import { registeredMapPlaces } from './mapPlaces';
import { createMapsStore, type MapsPersistence } from './mapsStore';

type Stored = Record<string, unknown>;

const line = (id: string) => ({ id, kind: 'line', color: '#c0392b', points: [{ x: 0, y: 0 }, { x: 10, y: 10 }], width: 3, arrow: false });
const text = (id: string) => ({ id, kind: 'text', color: '#222222', point: { x: 5, y: 5 }, text: 'Tu', size: 24 });

function storedMap(patch: Stored = {}): Stored {
  return {
    id: 'm1',
    caseId: 'c1',
    name: 'Miasto',
    basemap: 'main',
    style: '',
    bts: { visible: 'none' },
    showPlaces: true,
    placeIds: [],
    shapes: [line('good-line'), text('good-text')],
    view: { center: { x: 250, y: 2000 }, zoom: 0 },
    createdAt: 1,
    updatedAt: 2,
    ...patch,
  };
}

interface Row {
  name: string;
  stored: unknown;
  /** Ids of the shapes the map is drawn with. */
  shapes?: string[];
  view?: MapDocument['view'];
  refused?: boolean;
  /** What the notice says, when one is due. */
  notice?: RegExp;
}

const rows: Row[] = [
  {
    name: 'shapes stored as an object keyed by id',
    stored: storedMap({ shapes: { 'good-line': line('good-line'), 'good-text': text('good-text') } }),
    shapes: ['good-line', 'good-text'],
  },
  {
    name: 'a station choice of a newer form',
    stored: storedMap({ bts: { visible: { mode: 'near', radius: 300 } } }),
    shapes: ['good-line', 'good-text'],
    notice: /pominięto wartości pól: stacje BTS/,
  },
  {
    name: 'a line without points and a text without a point',
    stored: storedMap({ shapes: [{ id: 'bad-line', kind: 'line', color: '#fff', width: 2, arrow: false }, line('good-line'), { id: 'bad-text', kind: 'text', color: '#fff', text: 'x', size: 12 }, text('good-text')] }),
    shapes: ['good-line', 'good-text'],
    notice: /pominięto 2 elementy/,
  },
  {
    name: 'a freehand line with a point that is not a number, and one with a width of 1e9',
    stored: storedMap({
      shapes: [
        { id: 'nan', kind: 'freehand', color: '#fff', width: 2, points: [{ x: 0, y: 0 }, { x: Number.NaN, y: 1 }] },
        { id: 'wide', kind: 'freehand', color: '#fff', width: 1e9, points: [{ x: 0, y: 0 }, { x: 1, y: 1 }] },
        line('good-line'),
      ],
    }),
    shapes: ['wide', 'good-line'],
    notice: /pominięto 1 element,/,
  },
  {
    name: 'a shape of a kind this version does not know',
    stored: storedMap({ shapes: [{ id: 'new', kind: 'hologram', color: '#fff' }, line('good-line')] }),
    shapes: ['good-line'],
    notice: /pominięto 1 element,/,
  },
  {
    name: 'entries of the shape list that are not shapes',
    stored: storedMap({ shapes: [null, 7, 'x', line('good-line')] }),
    shapes: ['good-line'],
    notice: /pominięto 3 elementy/,
  },
  { name: 'a zoom that is not a number', stored: storedMap({ view: { center: { x: 1, y: 2 }, zoom: Number.NaN } }), view: { center: { x: 1, y: 2 }, zoom: 0 } },
  { name: 'a zoom far beyond the range', stored: storedMap({ view: { center: { x: 1, y: 2 }, zoom: 1e9 } }), view: { center: { x: 1, y: 2 }, zoom: 20 } },
  { name: 'a zoom far below the range', stored: storedMap({ view: { center: { x: 1, y: 2 }, zoom: -1e9 } }), view: { center: { x: 1, y: 2 }, zoom: -10 } },
  { name: 'a centre that is not a number', stored: storedMap({ view: { center: { x: Number.NaN, y: 2 }, zoom: 3 } }), view: { center: { x: 250, y: 2000 }, zoom: 3 } },
  { name: 'an infinite zoom', stored: storedMap({ view: { center: { x: 1, y: 2 }, zoom: -Infinity } }), view: { center: { x: 1, y: 2 }, zoom: 0 } },
  { name: 'a zoom that is a text', stored: storedMap({ view: { center: { x: 1, y: 2 }, zoom: '3' } }), view: { center: { x: 1, y: 2 }, zoom: 0 } },
  {
    name: 'a centre that is not a number on Cayo Perico',
    stored: storedMap({ basemap: 'cayo', view: { center: { x: 1, y: Infinity }, zoom: 1 } }),
    view: { center: { x: 4650, y: -5200 }, zoom: 1 },
  },
  { name: 'no view at all', stored: storedMap({ view: undefined }), view: { center: { x: 250, y: 2000 }, zoom: 0 } },
  { name: 'a basemap this version does not know', stored: storedMap({ basemap: 'liberty' }), refused: true, notice: /Mapa „Miasto” nie daje się odczytać/ },
  { name: 'shapes that are neither a list nor an object', stored: storedMap({ shapes: 42 }), refused: true, notice: /nie daje się odczytać/ },
  { name: 'no case', stored: storedMap({ caseId: 5 }), refused: true },
  { name: 'no id', stored: storedMap({ id: undefined }), refused: true },
  { name: 'not an object', stored: 'map', refused: true },
  { name: 'a name that is not a text', stored: storedMap({ name: null }), shapes: ['good-line', 'good-text'], notice: /Mapa „Mapa”: pominięto wartości pól: nazwa/ },
  { name: 'a place list that is not a list', stored: storedMap({ placeIds: 'p1' }), shapes: ['good-line', 'good-text'], notice: /miejsca/ },
  { name: 'a pin scale that is not a number', stored: storedMap({ placePinScale: 'big' }), shapes: ['good-line', 'good-text'], notice: /wielkość pinezek/ },
];

describe('readMap', () => {
  beforeEach(() => documentNoticesStore.setState({ notices: [] }));

  it.each(rows)('$name', (row) => {
    const frozen = structuredClone(row.stored);
    const read = readMap(row.stored);
    expect(read.ok).toBe(!row.refused);
    enteringMaps([row.stored], 'test');
    const notices = documentNoticesStore.getState().notices;
    if (row.notice) expect(notices.map((n) => n.text).join('\n')).toMatch(row.notice);
    else expect(notices).toEqual([]);
    // The stored record is never touched by the reading.
    expect(row.stored).toEqual(frozen);
    if (!read.ok) return;
    if (row.shapes) expect(read.map.shapes.map((shape) => shape.id)).toEqual(row.shapes);
    if (row.view) expect(read.map.view).toEqual(row.view);
    expect(Number.isFinite(read.map.view.zoom) && Number.isFinite(read.map.view.center.x)).toBe(true);
    // Written back as read, every held part is back as it was stored.
    const written = withHeldParts(read.map, read.held) as unknown as Stored;
    for (const key of Object.keys(read.held.fields)) expect(written[key]).toEqual((row.stored as Stored)[key]);
    const storedShapes = Object.values((row.stored as Stored).shapes as object);
    expect((written.shapes as unknown[]).length).toBe(storedShapes.length);
  });

  it('clamps a shape’s width and keeps its stored list of points', () => {
    const points = [{ x: 0, y: 0 }, { x: 1, y: 1 }];
    const read = readMap(storedMap({ shapes: [{ id: 'wide', kind: 'freehand', color: '#fff', width: 1e9, points }] }));
    if (!read.ok) throw new Error('refused');
    const [shape] = read.map.shapes as unknown as Stored[];
    expect(shape.width).toBe(64);
    expect(shape.points).toBe(points);
  });

  it('clamps what the record form clamps and keeps fields it does not know', () => {
    const read = readMap(
      storedMap({ placeIds: ['p1', 'p2', 'p1'], placeLabelScale: 9, futureField: { a: 1 }, showBts: true, bts: undefined, showPlaces: undefined }),
    );
    expect(read.ok).toBe(true);
    if (!read.ok) return;
    expect(read.map.placeIds).toEqual(['p1', 'p2']);
    expect(read.map.placeLabelScale).toBe(3);
    expect(read.map.showPlaces).toBe(true);
    expect(read.map.bts).toEqual({ visible: 'all' });
    expect('showBts' in read.map).toBe(false);
    expect((read.map as unknown as Stored).futureField).toEqual({ a: 1 });
  });
});

describe('the maps store with a damaged map', () => {
  function fakeDatabase(records: unknown[]) {
    const puts: MapDocument[] = [];
    const persistence: MapsPersistence = {
      load: async () => records as MapDocument[],
      put: async (map) => {
        puts.push(map);
      },
      remove: async () => {},
    };
    return { persistence, puts };
  }


  it('writes nothing on loading, and writes the held shapes and fields back with the first change', async () => {
    const damaged = storedMap({
      bts: { visible: { mode: 'near' } },
      shapes: [line('good-line'), { id: 'bad', kind: 'line', color: '#fff' }],
    });
    const { persistence, puts } = fakeDatabase([damaged, storedMap({ id: 'm2', basemap: 'liberty' })]);
    const store = createMapsStore(persistence, registeredMapPlaces, () => {});
    await store.getState().init();
    await store.getState().flush();
    expect(puts).toEqual([]);
    expect(Object.keys(store.getState().maps)).toEqual(['m1']);

    store.getState().renameMap('m1', 'Nowa nazwa');
    await store.getState().flush();
    expect(puts).toHaveLength(1);
    const written = puts[0] as unknown as Stored;
    expect(written.name).toBe('Nowa nazwa');
    expect(written.bts).toEqual({ visible: { mode: 'near' } });
    expect((written.shapes as { id: string }[]).map((shape) => shape.id)).toEqual(['good-line', 'bad']);
  });

  it.each([
    ['a zoom that is not a number', { center: { x: 1, y: 2 }, zoom: Number.NaN }],
    ['a zoom of 1e9', { center: { x: 1, y: 2 }, zoom: 1e9 }],
    ['a centre that is not a number', { center: { x: Number.NaN, y: 2 }, zoom: -1e9 }],
  ])('keeps %s as stored through other changes, until the view is changed', async (_name, view) => {
    documentNoticesStore.setState({ notices: [] });
    const { persistence, puts } = fakeDatabase([storedMap({ view })]);
    const store = createMapsStore(persistence, registeredMapPlaces, () => {});
    await store.getState().init();
    const read = store.getState().maps.m1.view;
    expect(Number.isFinite(read.zoom) && Number.isFinite(read.center.x)).toBe(true);
    await store.getState().flush();
    expect(puts).toEqual([]);

    store.getState().renameMap('m1', 'Nowa nazwa');
    await store.getState().flush();
    expect(puts.map((map) => [map.name, map.view])).toEqual([['Nowa nazwa', view]]);
    // No notice for a view only mended for showing.
    expect(documentNoticesStore.getState().notices).toEqual([]);

    const moved = { center: { x: 10, y: 20 }, zoom: 2 };
    store.getState().setMapView('m1', moved);
    store.getState().renameMap('m1', 'Druga nazwa');
    await store.getState().flush();
    expect(puts.slice(1).map((map) => map.view)).toEqual([moved]);
  });

  it('writes the user’s own choice over a held field', async () => {
    const { persistence, puts } = fakeDatabase([storedMap({ bts: { visible: { mode: 'near' } } })]);
    const store = createMapsStore(persistence, registeredMapPlaces, () => {});
    await store.getState().init();
    store.getState().changeMap('m1', (map) => ({ ...map, bts: { visible: 'all' } }), { record: false });
    await store.getState().flush();
    expect((puts[0] as unknown as Stored).bts).toEqual({ visible: 'all' });
  });
});
