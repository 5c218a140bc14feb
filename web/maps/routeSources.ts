// What the person routes and the time filter read from the floors above the
// maps: the case events and persons (registry) and the times of the map's
// items linked to timeline items (timelines). They are installed as those
// modules load; until then a map has no stays and no shape times.
import type { CaseEvent, Person } from '../model/registryRecords';
import { createSlot } from '../model/slot';

export interface RouteSources {
  /** A hook: every case event by id; the same object while they do not change. */
  useEvents(): Readonly<Record<string, CaseEvent>>;
  /** A hook: every person by id. */
  usePersons(): Readonly<Record<string, Person>>;
  /** A hook: map item id → the start of its earliest linked timeline item. */
  useShapeTimes(mapId: string): ReadonlyMap<string, number>;
}

const NO_EVENTS: Readonly<Record<string, CaseEvent>> = Object.freeze({});
const NO_PERSONS: Readonly<Record<string, Person>> = Object.freeze({});
const NO_TIMES: ReadonlyMap<string, number> = new Map();

const NONE: RouteSources = {
  useEvents: () => NO_EVENTS,
  usePersons: () => NO_PERSONS,
  useShapeTimes: () => NO_TIMES,
};

const sources = createSlot<RouteSources>('setRouteSources');

/** Installed once when the page is composed, before any map is drawn: the hooks stay the same between renders. */
export function setRouteSources(given: RouteSources | null): () => void {
  return sources.set(given);
}

export function routeSources(): RouteSources {
  return sources.get() ?? NONE;
}
