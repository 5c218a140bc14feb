import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPersonsStore, type PersonsPersistence } from './personsStore';
import { createPlacesStore, type PlacesPersistence } from './placesStore';
import {
  createCaseEventsStore,
  caseEventsOf,
  deletedEventIds,
  timelineFlushHook,
  type CaseEventsPersistence,
} from './caseEventsStore';
import { newCaseEvent, newPerson, newPlace } from '../model/recordFactories';
import type { CaseEvent, Person, Place } from '../model/registryRecords';
import { StorageFullError } from '../model/storageFull';
import { saveFailureText } from '../model/saveFailureText';

function memory<T extends { id: string }>(initial: T[] = []) {
  const rows = new Map(initial.map((r) => [r.id, r]));
  const log: string[] = [];
  return {
    rows,
    log,
    load: async () => [...rows.values()],
    put: async (r: T) => {
      log.push(`put ${r.id}`);
      rows.set(r.id, r);
    },
    remove: async (id: string) => {
      log.push(`remove ${id}`);
      rows.delete(id);
    },
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('personsStore', () => {
  it('loads with records made before the load winning over their stored copies', async () => {
    const stored = newPerson({ id: 'a', firstName: 'Stary' });
    const db = memory<Person>([stored, newPerson({ id: 'b' })]);
    const store = createPersonsStore(db as PersonsPersistence, () => {});
    store.setState({ persons: { a: { ...stored, firstName: 'Nowy' } } });
    await store.getState().init();
    expect(store.getState().ready).toBe(true);
    expect(Object.keys(store.getState().persons).sort()).toEqual(['a', 'b']);
    expect(store.getState().persons.a.firstName).toBe('Nowy');
  });

  it('writes a record once, 500 ms after its last change', async () => {
    const db = memory<Person>();
    const store = createPersonsStore(db as PersonsPersistence, () => {});
    const id = store.getState().createPerson({ firstName: 'Ala' });
    await vi.advanceTimersByTimeAsync(300);
    store.getState().updatePerson(id, { lastName: 'Kot' });
    await vi.advanceTimersByTimeAsync(499);
    expect(db.log).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(db.log).toEqual([`put ${id}`]);
    expect(db.rows.get(id)).toMatchObject({ firstName: 'Ala', lastName: 'Kot' });
  });

  it('deleting a person removes its relations from the others, saves them, and deletes the row at once', async () => {
    const p = newPerson({ id: 'p' });
    const q = newPerson({ id: 'q', relations: [{ personId: 'p', label: 'brat' }, { personId: 'r', label: 'szef' }] });
    const r = newPerson({ id: 'r' });
    const db = memory<Person>([p, q, r]);
    const store = createPersonsStore(db as PersonsPersistence, () => {});
    await store.getState().init();
    store.getState().deletePerson('p');
    store.getState().deletePerson('missing');
    await store.getState().flush();
    expect(db.log).toEqual(['remove p', 'put q']);
    expect(store.getState().persons.q.relations).toEqual([{ personId: 'r', label: 'szef' }]);
    expect(store.getState().persons.r).toBe(r);
  });

  it.each([
    ['a full database', new StorageFullError(), 'Brak miejsca w przeglądarce. Wyeksportuj i usuń stare quovra.'],
    ['any other failure', new Error('io'), 'Błąd zapisu.'],
  ])('reports a failed write on %s with its toast text', async (_name, error, text) => {
    const reported: string[] = [];
    const db = { ...memory<Person>(), put: async () => Promise.reject(error) };
    const store = createPersonsStore(db, (e) => reported.push(saveFailureText(e)));
    store.getState().createPerson();
    await store.getState().flush();
    expect(reported).toEqual([text]);
  });
});

describe('placesStore', () => {
  it('refuses the 5001st place', () => {
    const store = createPlacesStore(memory<Place>() as PlacesPersistence, () => {});
    const places: Record<string, Place> = {};
    for (let i = 0; i < 4999; i++) places[`p${i}`] = newPlace({ id: `p${i}` });
    store.setState({ places });
    expect(store.getState().createPlace({ name: 'ostatnie' })).not.toBeNull();
    expect(store.getState().createPlace({ name: 'za dużo' })).toBeNull();
    expect(Object.keys(store.getState().places)).toHaveLength(5000);
  });

  it('stores new and updated locations in canonical form', () => {
    const store = createPlacesStore(memory<Place>() as PlacesPersistence, () => {});
    const id = store.getState().createPlace({ location: { basemap: 'main', point: { x: 1e6, y: 0 }, areaOpacity: 2 } })!;
    expect(store.getState().places[id].location).toEqual({ basemap: 'main', point: { x: 6450, y: 0 }, areaOpacity: 1 });
    store.getState().updatePlace(id, { location: { basemap: 'cayo', point: { x: 0, y: 0 } } });
    expect(store.getState().places[id].location).toEqual({ basemap: 'cayo', point: { x: 3550, y: -4100 } });
    store.getState().updatePlace(id, { location: null });
    expect(store.getState().places[id].location).toBeNull();
  });

  it('a patch key set to undefined removes the field', () => {
    const store = createPlacesStore(memory<Place>() as PlacesPersistence, () => {});
    const id = store.getState().createPlace({ category: 'teren', icon: '🔥' })!;
    store.getState().updatePlace(id, { icon: undefined, name: 'Las' });
    const place = store.getState().places[id];
    expect(place).not.toHaveProperty('icon');
    expect(place.name).toBe('Las');
  });

  it('restoreLocation puts the location back as given; restorePlace(null) deletes', async () => {
    const db = memory<Place>();
    const store = createPlacesStore(db as PlacesPersistence, () => {});
    const id = store.getState().createPlace()!;
    const raw = { basemap: 'main' as const, point: { x: 1e6, y: 0 } };
    store.getState().restoreLocation(id, raw);
    expect(store.getState().places[id].location).toBe(raw);
    store.getState().restorePlace(id, null);
    await store.getState().flush();
    expect(store.getState().places[id]).toBeUndefined();
    expect(db.log).toEqual([`remove ${id}`]);
  });
});

describe('caseEventsStore', () => {
  const store = () => createCaseEventsStore(memory<CaseEvent>() as CaseEventsPersistence, () => {});

  it('refuses the 5001st event of one case while another case still accepts one', () => {
    const s = store();
    const events: Record<string, CaseEvent> = {};
    for (let i = 0; i < 5000; i++) events[`e${i}`] = newCaseEvent('A', { id: `e${i}` });
    s.setState({ events });
    expect(s.getState().createEvent('A', { title: 'za dużo' })).toBeNull();
    expect(s.getState().createEvent('B', { title: 'inne quovra' })).not.toBeNull();
  });

  it.each([
    ['repeated persons', { personIds: ['a', 'b', 'a'] }, { personIds: ['a', 'b'] }],
    ['250 persons keep the first 200', { personIds: Array.from({ length: 250 }, (_, i) => `p${i}`) }, { personIds: Array.from({ length: 200 }, (_, i) => `p${i}`) }],
    ['an end before the start', { start: 10, end: 5 }, { start: 10, end: null }],
    ['an end equal to the start', { start: 10, end: 10 }, { end: null }],
    ['an end without a start', { start: null, end: 5 }, { end: null }],
    ['a valid range', { start: 10, end: 11 }, { start: 10, end: 11 }],
  ])('createEvent normalises %s', (_name, patch, expected) => {
    const s = store();
    const id = s.getState().createEvent('A', patch)!;
    expect(s.getState().events[id]).toMatchObject(expected);
  });

  it('updateEvent normalises too', () => {
    const s = store();
    const id = s.getState().createEvent('A', { start: 10, end: 20 })!;
    s.getState().updateEvent(id, { start: 30, personIds: ['x', 'x'] });
    expect(s.getState().events[id]).toMatchObject({ start: 30, end: null, personIds: ['x'] });
  });

  it('deletes the row only after the timelines were flushed, and flush waits for the deletion', async () => {
    const db = memory<CaseEvent>();
    const s = createCaseEventsStore(db as CaseEventsPersistence, () => {});
    const id = s.getState().createEvent('A')!;
    await s.getState().flush();
    let release!: () => void;
    timelineFlushHook.run = () =>
      new Promise<void>((resolve) => {
        release = () => {
          db.log.push('timelines flushed');
          resolve();
        };
      });
    try {
      s.getState().deleteEvent(id);
      expect(deletedEventIds.has(id)).toBe(true);
      expect(s.getState().events[id]).toBeUndefined();
      let flushed = false;
      const flushing = s.getState().flush().then(() => (flushed = true));
      await vi.advanceTimersByTimeAsync(0);
      expect(flushed).toBe(false);
      release();
      await flushing;
      expect(db.log).toEqual([`put ${id}`, 'timelines flushed', `remove ${id}`]);
    } finally {
      timelineFlushHook.run = null;
    }
  });

  it('restoreEvent puts a deleted event back and forgets its deletion', () => {
    const s = store();
    const id = s.getState().createEvent('A', { title: 'X' })!;
    const event = s.getState().events[id];
    s.getState().deleteEvent(id);
    s.getState().restoreEvent(event);
    expect(s.getState().events[id]).toBe(event);
    expect(deletedEventIds.has(id)).toBe(false);
  });

  it('removeCaseEvents drops one case only', async () => {
    const s = store();
    s.getState().createEvent('A');
    const kept = s.getState().createEvent('B')!;
    await s.getState().removeCaseEvents('A');
    expect(Object.keys(s.getState().events)).toEqual([kept]);
  });

  it('caseEventsOf orders dated events by start, then undated ones by creation', () => {
    const e = (id: string, start: number | null, createdAt: number) => ({ ...newCaseEvent('A', { id, start }), createdAt });
    const events = {
      u2: e('u2', null, 5),
      d2: e('d2', Date.UTC(2024, 0, 2), 1),
      u1: e('u1', null, 3),
      d1: e('d1', Date.UTC(2024, 0, 1), 9),
      other: { ...e('other', 1, 1), caseId: 'B' },
    };
    expect(caseEventsOf(events, 'A').map((x) => x.id)).toEqual(['d1', 'd2', 'u1', 'u2']);
    expect(caseEventsOf(events, null)).toEqual([]);
  });
});
