import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newMap } from '../model/recordFactories';
import type { MapDocument } from '../model/registryRecords';
import { createMapsStore, type MapsPersistence } from './mapsStore';
import { registeredMapPlaces } from './mapPlaces';
import { appendShapes } from './shapeOps';

function memory(initial: MapDocument[] = []) {
  const rows = new Map(initial.map((m) => [m.id, m]));
  const log: string[] = [];
  let failRemove = false;
  const persistence: MapsPersistence = {
    load: async () => [...rows.values()],
    put: async (m) => {
      log.push(`put ${m.id}`);
      rows.set(m.id, m);
    },
    remove: async (id) => {
      log.push(`remove ${id}`);
      if (failRemove) throw new Error('disk');
      rows.delete(id);
    },
  };
  return { rows, log, persistence, failRemoves: () => (failRemove = true) };
}

const marker = (id: string) => ({ id, kind: 'marker' as const, color: '#000', point: { x: 0, y: 0 }, label: '', icon: 'pin' as const });

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('mapsStore', () => {
  it('loads maps with the legacy station switch converted; a map made before the load wins', async () => {
    const legacy = { ...newMap('c'), id: 'old', showBts: true, bts: undefined } as MapDocument;
    delete (legacy as Partial<MapDocument>).bts;
    const stored = { ...newMap('c'), id: 'both', name: 'zapisana' };
    const store = createMapsStore(memory([legacy, stored]).persistence, registeredMapPlaces, () => {});
    store.setState({ maps: { both: { ...stored, name: 'nowa' } } });
    await store.getState().init();
    const { maps, ready } = store.getState();
    expect(ready).toBe(true);
    expect(maps.old.bts).toEqual({ visible: 'all' });
    expect('showBts' in maps.old).toBe(false);
    expect(maps.both.name).toBe('nowa');
  });

  it('saves a map once, 500 ms after its last change; the view changes neither updatedAt nor the history', async () => {
    const db = memory();
    const store = createMapsStore(db.persistence, registeredMapPlaces, () => {});
    const id = store.getState().createMap('c');
    const stamped = store.getState().maps[id].updatedAt;
    await vi.advanceTimersByTimeAsync(200);
    store.getState().setMapView(id, { center: { x: 1, y: 2 }, zoom: 3 });
    await vi.advanceTimersByTimeAsync(499);
    expect(db.log).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(db.log).toEqual([`put ${id}`]);
    expect(db.rows.get(id)?.view).toEqual({ center: { x: 1, y: 2 }, zoom: 3 });
    expect(store.getState().maps[id].updatedAt).toBe(stamped);
    expect(store.getState().canUndo(id)).toBe(false);
  });

  it('records a change unless told not to; a gesture is one step; undo keeps the view', () => {
    const store = createMapsStore(memory().persistence, registeredMapPlaces, () => {});
    const s = store.getState();
    const id = s.createMap('c');
    s.changeMap(id, (m) => appendShapes(m, [marker('a')]), { record: false });
    expect(s.canUndo(id)).toBe(false);
    s.changeMap(id, (m) => ({ ...m, basemap: 'cayo', style: 'x' }));
    s.setMapView(id, { center: { x: 9, y: 9 }, zoom: 1 });
    s.undo(id);
    expect(store.getState().maps[id]).toMatchObject({ basemap: 'main', style: '', view: { center: { x: 9, y: 9 }, zoom: 1 } });
    s.beginGesture(id);
    s.changeMap(id, (m) => appendShapes(m, [marker('b')]), { record: false });
    s.changeMap(id, (m) => appendShapes(m, [marker('c')]), { record: false });
    s.undo(id);
    expect(store.getState().maps[id].shapes.map((x) => x.id)).toEqual(['a']);
    s.redo(id);
    expect(store.getState().maps[id].shapes.map((x) => x.id)).toEqual(['a', 'b', 'c']);
    expect(s.canUndo('missing')).toBe(false);
  });

  it('deletes a map after writing its pending save, and toasts a failed delete', async () => {
    const db = memory();
    const errors: unknown[] = [];
    const store = createMapsStore(db.persistence, registeredMapPlaces, (e) => errors.push(e));
    const id = store.getState().createMap('c');
    db.failRemoves();
    await store.getState().deleteMap(id);
    expect(db.log).toEqual([`put ${id}`, `remove ${id}`]);
    expect(store.getState().maps).toEqual({});
    expect(errors).toHaveLength(1);
  });

  it('does nothing to delete a missing map', async () => {
    const db = memory();
    const store = createMapsStore(db.persistence, registeredMapPlaces, () => {});
    const other = store.getState().createMap('c');
    await store.getState().deleteMap('missing');
    expect(db.log).toEqual([]);
    expect(store.getState().maps[other]).toBeDefined();
  });

  it('removes a case\'s maps first, so that a save pending for them writes nothing', async () => {
    const db = memory();
    const store = createMapsStore(db.persistence, registeredMapPlaces, () => {});
    const gone = store.getState().createMap('case-a');
    const kept = store.getState().createMap('case-b');
    store.getState().changeMap(gone, (m) => appendShapes(m, [marker('a')]));
    const version = store.getState().historyVersion;
    await store.getState().removeCaseMaps('case-a');
    expect(Object.keys(store.getState().maps)).toEqual([kept]);
    expect(store.getState().historyVersion).toBe(version + 1);
    expect(db.log).toEqual([`put ${kept}`]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(db.log).toEqual([`put ${kept}`]);
    expect(store.getState().canUndo(gone)).toBe(false);
  });
});
