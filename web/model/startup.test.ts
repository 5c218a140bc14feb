import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runStartup, type StartupStores, type StartupSteps } from './startup';
import { migrateDatedTagsToEvents, migrateMarkersToPlaces } from './migrations/startupMigrations';
import { db } from './localDatabase';
import { createWorkspaceStore } from './workspaceStore';
import { createPersonsStore } from '../registry/personsStore';
import { createPlacesStore } from '../registry/placesStore';
import { createCaseEventsStore } from '../registry/caseEventsStore';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace } from './recordFactories';
import { newNote } from './elementFactories';
import type { MarkerShape } from './registryRecords';
import { SETTINGS_KEYS } from './registryRecords';

const marker = (id: string, icon: MarkerShape['icon'] = 'house'): MarkerShape => ({
  id,
  kind: 'marker',
  color: '#f00',
  point: { x: 10, y: 20 },
  label: 'Dom',
  icon,
});

function freshStores(): StartupStores {
  return {
    workspace: createWorkspaceStore(),
    persons: createPersonsStore(undefined, () => {}),
    places: createPlacesStore(undefined, () => {}),
    events: createCaseEventsStore(undefined, () => {}),
  };
}

const steps = (patch: Partial<StartupSteps> = {}): StartupSteps => ({
  loadBasemaps: async () => undefined,
  migrateMarkersToPlaces,
  migrateDatedTagsToEvents,
  ...patch,
});

const toasts = (stores: StartupStores) => stores.workspace.getState().toasts.map((t) => [t.kind, t.text]);
const flag = async (key: string) => (await db.settings.get(key))?.value;

beforeEach(async () => {
  await db.open();
  await Promise.all(db.tables.map((t) => t.clear()));
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('runStartup', () => {
  it('turns a house marker into a place, loads every store and reports it', async () => {
    const map = { ...newMap('case-1'), shapes: [marker('mk')] };
    await db.maps.put(map);
    const stores = freshStores();
    await runStartup(stores, steps());
    const place = stores.places!.getState() as unknown as { ready: boolean; places: Record<string, unknown> };
    expect(place.ready).toBe(true);
    expect(place.places.mk).toMatchObject({ category: 'dom', icon: '🏠', location: { basemap: 'main', point: { x: 10, y: 20 } } });
    expect(stores.workspace.getState().ready).toBe(true);
    expect(toasts(stores)).toEqual([['info', 'Znaczniki zamieniono na miejsca: 1']]);
    expect(await flag(SETTINGS_KEYS.markersMigrated)).toBe(true);
    expect((await db.maps.get(map.id))?.shapes).toEqual([]);

    // A second start has nothing left to convert and says nothing.
    const again = freshStores();
    await runStartup(again, steps());
    expect(toasts(again)).toEqual([]);
  });

  it('at 4999 places and three markers converts one, reports the limit and leaves the flag unset', async () => {
    await db.places.bulkPut(Array.from({ length: 4999 }, (_, i) => newPlace({ id: `p${i}` })));
    await db.maps.put({ ...newMap('case-1'), shapes: [marker('a'), marker('b'), marker('c')] });
    const stores = freshStores();
    await runStartup(stores, steps());
    expect(toasts(stores)).toEqual([
      [
        'error',
        'Znaczniki zamieniono na miejsca: 1. Pozostało 2 — osiągnięto limit 5000 miejsc; zwolnij miejsce w kartotece, a reszta zamieni się przy następnym uruchomieniu.',
      ],
    ]);
    expect(await flag(SETTINGS_KEYS.markersMigrated)).toBeUndefined();
    expect(await db.places.count()).toBe(5000);
  });

  it('turns dated tags into events once, and reports them', async () => {
    const c = newCase('Napad');
    const person = newPerson({ id: 'anna' });
    const place = newPlace({ id: 'bar' });
    const note = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), text: 'Kolacja', mentions: ['anna'], places: ['bar'], times: [1, 2] };
    const board = { ...newBoard(c.id, 'Główna'), elements: [note] };
    await Promise.all([db.cases.put(c), db.persons.put(person), db.places.put(place), db.boards.put(board)]);
    const stores = freshStores();
    await runStartup(stores, steps());
    expect(toasts(stores)).toEqual([['info', 'Utworzono wydarzenia z dawnych dat: 2']]);
    expect(Object.values((stores.events!.getState() as unknown as { events: object }).events)).toHaveLength(2);
    expect(await flag(SETTINGS_KEYS.staysToEvents)).toBe(true);
    expect((await db.boards.get(board.id))?.elements[0]).not.toHaveProperty('times');
  });

  it('at the event limit reports what is left and keeps the times of the items kept', async () => {
    const person = newPerson({ id: 'anna' });
    const place = newPlace({ id: 'bar' });
    await db.events.bulkPut(Array.from({ length: 5000 }, () => newCaseEvent('case-1')));
    const note = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), text: 'x', mentions: ['anna'], places: ['bar'], times: [7] };
    const board = { ...newBoard('case-1', 'Główna'), elements: [note] };
    await Promise.all([db.persons.put(person), db.places.put(place), db.boards.put(board)]);
    const stores = freshStores();
    await runStartup(stores, steps());
    expect(toasts(stores)).toEqual([
      [
        'error',
        'Utworzono wydarzenia z dawnych dat: 0. Pozostało 1 — osiągnięto limit 5000 wydarzeń w quovrach; usuń zbędne wydarzenia, a reszta zamieni się przy następnym uruchomieniu.',
      ],
    ]);
    expect((await db.boards.get(board.id))?.elements[0]).toMatchObject({ times: [7] });
    expect(await flag(SETTINGS_KEYS.staysToEvents)).toBeUndefined();
  });

  it('a failed marker migration skips the dated tags and shows only its own toast', async () => {
    const datedTags = vi.fn(migrateDatedTagsToEvents);
    const stores = freshStores();
    await runStartup(stores, steps({ migrateMarkersToPlaces: () => Promise.reject(new Error('x')), migrateDatedTagsToEvents: datedTags }));
    expect(datedTags).not.toHaveBeenCalled();
    expect(toasts(stores)).toEqual([
      ['error', 'Nie udało się zamienić znaczników map na miejsca — spróbujemy przy następnym uruchomieniu.'],
    ]);
    expect(console.warn).toHaveBeenCalledWith('Migracja znaczników na miejsca nie powiodła się', expect.any(Error));
  });

  it('a failed dated-tag migration is reported after a good marker migration', async () => {
    const stores = freshStores();
    await runStartup(stores, steps({ migrateDatedTagsToEvents: () => Promise.reject(new Error('x')) }));
    expect(toasts(stores)).toEqual([
      ['error', 'Nie udało się zamienić dawnych dat (#) na wydarzenia — spróbujemy przy następnym uruchomieniu.'],
    ]);
  });

  it('a failed store load sets the load error and raises no migration toast', async () => {
    await db.maps.put({ ...newMap('case-1'), shapes: [marker('mk')] });
    const stores = { ...freshStores(), links: { getState: () => ({ init: () => Promise.reject(new Error('read')) }) } };
    await runStartup(stores, steps());
    expect(stores.workspace.getState().loadError).toBe(
      'Nie udało się otworzyć danych w przeglądarce. Sprawdź, czy przeglądarka nie blokuje zapisu danych (np. tryb prywatny).',
    );
    expect(toasts(stores)).toEqual([]);
  });

  it('starts every store load only after the basemap table and the migrations have settled', async () => {
    const order: string[] = [];
    const load = (name: string) => ({ getState: () => ({ init: async () => void order.push(name) }) });
    await runStartup(
      { ...freshStores(), maps: load('maps'), timelines: load('timelines') },
      steps({
        loadBasemaps: async () => void order.push('basemaps'),
        migrateMarkersToPlaces: async () => (order.push('markers'), { converted: 0, left: 0, canonicalised: 0 }),
        migrateDatedTagsToEvents: async () => (order.push('tags'), { created: 0, left: 0 }),
      }),
    );
    expect(order).toEqual(['basemaps', 'markers', 'tags', 'maps', 'timelines']);
  });
});

describe('migrateMarkersToPlaces', () => {
  it('re-canonicalises stored places at every start, even after the flag is set', async () => {
    await db.settings.put({ key: SETTINGS_KEYS.markersMigrated, value: true });
    const outside = newPlace({ id: 'far', location: { basemap: 'main', point: { x: 1e6, y: 0 } } });
    const inside = newPlace({ id: 'near', location: { basemap: 'main', point: { x: 0, y: 0 } } });
    await db.places.bulkPut([outside, inside]);
    await db.maps.put({ ...newMap('case-1'), shapes: [marker('mk')] });
    expect(await migrateMarkersToPlaces()).toEqual({ converted: 0, left: 0, canonicalised: 1 });
    expect((await db.places.get('far'))?.location).toEqual({ basemap: 'main', point: { x: 6450, y: 0 } });
    expect(await db.places.count()).toBe(2);
  });

  it('rolls the whole transaction back when a write fails', async () => {
    const outside = newPlace({ id: 'far', location: { basemap: 'main', point: { x: 1e6, y: 0 } } });
    await db.places.put(outside);
    await db.maps.put({ ...newMap('case-1'), shapes: [marker('mk')] });
    const spy = vi.spyOn(db.links, 'bulkPut');
    vi.spyOn(db.maps, 'bulkPut').mockImplementation(() => Promise.reject(new Error('disk')) as never);
    await expect(migrateMarkersToPlaces()).rejects.toThrow();
    expect(spy).not.toHaveBeenCalled();
    expect((await db.places.get('far'))?.location?.point.x).toBe(1e6);
    expect(await db.places.count()).toBe(1);
  });
});
