import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createBtsStore, type BtsPersistence } from './btsStore';
import { clampBtsRadius, sanitizeBtsStations } from './btsStations';
import type { BtsStation } from '../model/registryRecords';
import { StorageFullError } from '../model/storageFull';
import { saveFailureText } from '../model/saveFailureText';

function memory(stored: unknown = undefined) {
  const saves: BtsStation[][] = [];
  let failWith: unknown = null;
  const persistence: BtsPersistence = {
    load: async () => stored,
    save: async (stations) => {
      if (failWith) throw failWith;
      saves.push(stations);
    },
  };
  return { persistence, saves, fail: (error: unknown) => (failWith = error) };
}

const station = (id: string, extra: Partial<BtsStation> = {}): BtsStation => ({
  id,
  name: id,
  center: { x: 1, y: 2 },
  radius: 400,
  color: '#4aa3ff',
  ...extra,
});

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('sanitizeBtsStations', () => {
  it.each([
    ['not a list', { 0: station('a') }, []],
    ['null', null, []],
    [
      'malformed entries dropped',
      [
        station('ok'),
        null,
        'x',
        station('tiny', { radius: 9 }),
        station('huge', { radius: 5001 }),
        station('nan', { radius: Number.NaN }),
        { ...station('nocenter'), center: undefined },
        station('inf', { center: { x: Infinity, y: 0 } }),
        { ...station('numname'), name: 5 },
      ],
      ['ok'],
    ],
  ])('%s', (_name, value, expected) => {
    expect(sanitizeBtsStations(value).map((s) => s.id)).toEqual(expected);
  });

  it('rounds and clamps radii', () => {
    expect([clampBtsRadius(3), clampBtsRadius(400.6), clampBtsRadius(9999)]).toEqual([10, 401, 5000]);
  });
});

describe('btsStore', () => {
  it('puts loaded stations first, a station made before the load winning over its stored copy', async () => {
    const { persistence } = memory([station('a'), station('b', { name: 'stara' }), { bad: true }]);
    const store = createBtsStore(persistence, () => {});
    store.setState({ stations: [station('b', { name: 'nowa' }), station('c')] });
    await store.getState().init();
    expect(store.getState().ready).toBe(true);
    expect(store.getState().stations.map((s) => `${s.id}:${s.name}`)).toEqual(['a:a', 'b:nowa', 'c:c']);
  });

  it('refuses the 501st station', () => {
    const store = createBtsStore(memory().persistence, () => {});
    store.setState({ stations: Array.from({ length: 499 }, (_, i) => station(`s${i}`)) });
    expect(store.getState().addStation({ x: 0, y: 0 })).not.toBeNull();
    expect(store.getState().addStation({ x: 0, y: 0 })).toBeNull();
    expect(store.getState().stations).toHaveLength(500);
  });

  it('writes the whole list once, 500 ms after the last change', async () => {
    const db = memory();
    const store = createBtsStore(db.persistence, () => {});
    const id = store.getState().addStation({ x: 5, y: 6 }, { radius: 3.2, name: 'Wieża' })!;
    await vi.advanceTimersByTimeAsync(300);
    store.getState().updateStation(id, { radius: 777.7, center: { x: 9, y: 9 } });
    await vi.advanceTimersByTimeAsync(499);
    expect(db.saves).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(db.saves).toEqual([[{ id, name: 'Wieża', center: { x: 9, y: 9 }, radius: 778, color: '#4aa3ff' }]]);
  });

  it('keeps the old radius when a patch brings one that is no number', () => {
    const store = createBtsStore(memory().persistence, () => {});
    const id = store.getState().addStation({ x: 0, y: 0 }, { radius: Number.NaN })!;
    expect(store.getState().stations[0].radius).toBe(400);
    store.getState().updateStation(id, { radius: Number.NaN });
    expect(store.getState().stations[0].radius).toBe(400);
  });

  it('undoes and redoes whole lists; a gesture is one step', () => {
    const store = createBtsStore(memory().persistence, () => {});
    const s = store.getState();
    const id = s.addStation({ x: 0, y: 0 })!;
    s.beginGesture();
    s.updateStation(id, { center: { x: 1, y: 1 } }, { record: false });
    s.updateStation(id, { center: { x: 2, y: 2 } }, { record: false });
    s.undo();
    expect(store.getState().stations[0].center).toEqual({ x: 0, y: 0 });
    s.undo();
    expect(store.getState().stations).toEqual([]);
    expect(s.canUndo()).toBe(false);
    s.redo();
    s.redo();
    expect(store.getState().stations[0].center).toEqual({ x: 2, y: 2 });
    const version = store.getState().historyVersion;
    s.removeStation(id);
    expect(store.getState().historyVersion).toBeGreaterThan(version);
    expect(s.canRedo()).toBe(false);
    s.clearHistory();
    expect(s.canUndo()).toBe(false);
  });

  it('reports a full database and keeps the list', async () => {
    const db = memory();
    const errors: string[] = [];
    const store = createBtsStore(db.persistence, (error) => errors.push(saveFailureText(error)));
    db.fail(new StorageFullError());
    store.getState().addStation({ x: 0, y: 0 });
    await store.getState().flush();
    expect(errors).toEqual(['Brak miejsca w przeglądarce. Wyeksportuj i usuń stare quovra.']);
    expect(store.getState().stations).toHaveLength(1);
  });
});
