// How the maps reach the registry of places, which lives on a higher floor:
// the places store installs its actions here as it loads. Until then a map
// sees no places and its place commands change no place.
import { useSyncExternalStore } from 'react';
import type { Place, PlaceLocation } from '../model/registryRecords';
import { createSlot } from '../model/slot';

export interface MapPlaces {
  all(): Readonly<Record<string, Place>>;
  get(id: string): Place | null;
  /** The new place's id (an `id` in the patch is used), or null once the registry is full. */
  create(patch: Partial<Place>): string | null;
  update(id: string, patch: Partial<Place>): void;
  remove(id: string): void;
  /** Undo and redo: puts the record back whole; null deletes the place. No activity. */
  restore(id: string, place: Place | null): void;
  /** Undo and redo: sets the location on an existing place as it was. */
  restoreLocation(id: string, location: PlaceLocation | null): void;
  /** Calls the listener after every change of the places; returns the unsubscriber. */
  subscribe(listener: () => void): () => void;
}

const NO_PLACES: Readonly<Record<string, Place>> = Object.freeze({});

const NONE: MapPlaces = {
  all: () => NO_PLACES,
  get: () => null,
  create: () => null,
  update: () => {},
  remove: () => {},
  restore: () => {},
  restoreLocation: () => {},
  subscribe: () => () => {},
};

const slot = createSlot<MapPlaces>('setMapPlaces');

export function setMapPlaces(places: MapPlaces | null): () => void {
  return slot.set(places);
}

const installed = (): MapPlaces => slot.get() ?? NONE;

/** The installed places, read at each call so that a later installation is followed. */
export const registeredMapPlaces: MapPlaces = {
  all: () => installed().all(),
  get: (id) => installed().get(id),
  create: (patch) => installed().create(patch),
  update: (id, patch) => installed().update(id, patch),
  remove: (id) => installed().remove(id),
  restore: (id, place) => installed().restore(id, place),
  restoreLocation: (id, location) => installed().restoreLocation(id, location),
  subscribe: (listener) => installed().subscribe(listener),
};

/** Every registry place; re-renders when the places change. */
export function useMapPlaces(): Readonly<Record<string, Place>> {
  return useSyncExternalStore(registeredMapPlaces.subscribe, registeredMapPlaces.all, registeredMapPlaces.all);
}
