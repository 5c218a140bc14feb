// The start-up load: the basemap table, the data migrations, then every data
// store at once, with the migrations' outcome shown as toasts.
import type { StoreApi } from 'zustand/vanilla';
import { loadBasemaps } from './basemaps';
import { MAX_EVENTS_PER_CASE, MAX_PLACES } from './limits';
import { LOAD_ERROR_MESSAGE, type WorkspaceState } from './workspaceTypes';
import { createSlotFamily } from './slot';
import { workspaceStore } from './workspaceStore';
import {
  migrateDatedTagsToEvents,
  migrateMarkersToPlaces,
  type DatedTagsOutcome,
  type MarkersOutcome,
} from './migrations/startupMigrations';

/** A store that loads its records at start. */
export type LoadableStore = Pick<StoreApi<{ init(): Promise<void> }>, 'getState'>;

const STARTUP_LOAD_NAMES = ['persons', 'places', 'events', 'maps', 'stations', 'timelines', 'links'] as const;

export type StartupLoadName = (typeof STARTUP_LOAD_NAMES)[number];

const registeredLoads = createSlotFamily<StartupLoadName, LoadableStore>('registerStartupLoad', STARTUP_LOAD_NAMES);

/** The data stores above the workspace hand their loads to the start-up here, when the page is composed. */
export function registerStartupLoad(name: StartupLoadName, store: LoadableStore): () => void {
  return registeredLoads[name].fill(store);
}

export interface StartupStores {
  workspace: StoreApi<WorkspaceState>;
  persons?: LoadableStore;
  maps?: LoadableStore;
  stations?: LoadableStore;
  timelines?: LoadableStore;
  links?: LoadableStore;
  places?: LoadableStore;
  events?: LoadableStore;
}

export function defaultStartupStores(): StartupStores {
  return {
    workspace: workspaceStore,
    persons: registeredLoads.persons.get(),
    maps: registeredLoads.maps.get(),
    stations: registeredLoads.stations.get(),
    timelines: registeredLoads.timelines.get(),
    links: registeredLoads.links.get(),
    places: registeredLoads.places.get(),
    events: registeredLoads.events.get(),
  };
}

export interface StartupSteps {
  loadBasemaps(): Promise<unknown>;
  migrateMarkersToPlaces(): Promise<MarkersOutcome>;
  migrateDatedTagsToEvents(): Promise<DatedTagsOutcome>;
}

const defaultSteps: StartupSteps = { loadBasemaps, migrateMarkersToPlaces, migrateDatedTagsToEvents };

export const MARKERS_FAILED_TOAST =
  'Nie udało się zamienić znaczników map na miejsca — spróbujemy przy następnym uruchomieniu.';
export const DATED_TAGS_FAILED_TOAST =
  'Nie udało się zamienić dawnych dat (#) na wydarzenia — spróbujemy przy następnym uruchomieniu.';

export const markersLeftToast = (converted: number, left: number) =>
  `Znaczniki zamieniono na miejsca: ${converted}. Pozostało ${left} — osiągnięto limit ${MAX_PLACES} miejsc; zwolnij miejsce w kartotece, a reszta zamieni się przy następnym uruchomieniu.`;
export const markersDoneToast = (converted: number) => `Znaczniki zamieniono na miejsca: ${converted}`;
export const datedTagsLeftToast = (created: number, left: number) =>
  `Utworzono wydarzenia z dawnych dat: ${created}. Pozostało ${left} — osiągnięto limit ${MAX_EVENTS_PER_CASE} wydarzeń w quovrach; usuń zbędne wydarzenia, a reszta zamieni się przy następnym uruchomieniu.`;
export const datedTagsDoneToast = (created: number) => `Utworzono wydarzenia z dawnych dat: ${created}`;

/**
 * Whether the store loaded. A store whose records came in (it is ready) but
 * one of whose listeners failed on them has loaded: the failure is told on
 * the console and the start goes on. Only a load that read nothing counts as
 * failed, which is what the load error is for.
 */
async function loads(store: LoadableStore | undefined): Promise<boolean> {
  if (!store) return true;
  try {
    await store.getState().init();
    return true;
  } catch (error) {
    if ((store.getState() as { ready?: unknown }).ready === true) {
      console.error('Wczytano dane, ale nie udało się ich przygotować', error);
      return true;
    }
    console.warn('Nie udało się wczytać danych', error);
    return false;
  }
}

/** Runs once per page, from the application root. */
export async function runStartup(
  stores: StartupStores = defaultStartupStores(),
  steps: StartupSteps = defaultSteps,
): Promise<void> {
  // Place locations are canonicalised against the basemap table, so it loads first.
  try {
    await steps.loadBasemaps();
  } catch {
    // The built-in table stays in force.
  }

  let markers: MarkersOutcome | null = null;
  try {
    markers = await steps.migrateMarkersToPlaces();
  } catch (error) {
    console.warn('Migracja znaczników na miejsca nie powiodła się', error);
  }

  let datedTags: DatedTagsOutcome | null = { created: 0, left: 0 };
  if (markers) {
    try {
      datedTags = await steps.migrateDatedTagsToEvents();
    } catch (error) {
      console.warn('Migracja dat (#) na wydarzenia nie powiodła się', error);
      datedTags = null;
    }
  }

  const { workspace } = stores;
  const results = await Promise.all([
    workspace
      .getState()
      .init()
      .then(
        () => true,
        () => false,
      ),
    ...[stores.persons, stores.maps, stores.stations, stores.timelines, stores.links, stores.places, stores.events].map(
      loads,
    ),
  ]);
  // The workspace reports its own failure through `loadError`; the station store is not waited for by the
  // application, but a failed load of it still counts here.
  if (results.some((ok) => !ok)) {
    workspace.setState({ loadError: LOAD_ERROR_MESSAGE });
    return;
  }
  if (workspace.getState().loadError !== null) return;

  const toast = workspace.getState().toast;
  if (!markers) toast('error', MARKERS_FAILED_TOAST);
  else if (markers.left > 0) toast('error', markersLeftToast(markers.converted, markers.left));
  else if (markers.converted > 0) toast('info', markersDoneToast(markers.converted));

  if (!datedTags) toast('error', DATED_TAGS_FAILED_TOAST);
  else if (datedTags.left > 0) toast('error', datedTagsLeftToast(datedTags.created, datedTags.left));
  else if (datedTags.created > 0) toast('info', datedTagsDoneToast(datedTags.created));
}
