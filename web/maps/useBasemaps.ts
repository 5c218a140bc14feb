import { useSyncExternalStore } from 'react';
import { currentBasemaps, subscribeBasemaps, type BasemapTable } from '../model/basemaps';

/** The basemap table in effect; re-renders once when the served manifest has loaded. */
export function useBasemaps(): Readonly<BasemapTable> {
  return useSyncExternalStore(subscribeBasemaps, currentBasemaps, currentBasemaps);
}
