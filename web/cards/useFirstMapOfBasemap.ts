// The first map of a case on a basemap: a place card's mini map takes its pin
// and label scales. No maps until the maps store registers.
import { useMemo, useSyncExternalStore } from 'react';
import type { BasemapId, MapDocument } from '../model/registryRecords';
import { currentMaps, followDocStores } from '../model/docStores';

const followMaps = (listener: () => void) => followDocStores(['maps'], listener);

/** The oldest map on that basemap in that case (any case when caseId is undefined); null when there is none. */
export function firstMapOfBasemap(
  maps: Readonly<Record<string, MapDocument>>,
  basemap: BasemapId | null,
  caseId: string | undefined,
): MapDocument | null {
  if (basemap === null) return null;
  let first: MapDocument | null = null;
  for (const map of Object.values(maps)) {
    if (map.basemap !== basemap || (caseId !== undefined && map.caseId !== caseId)) continue;
    if (first === null || map.createdAt < first.createdAt) first = map;
  }
  return first;
}

export function useFirstMapOfBasemap(basemap: BasemapId | null, caseId: string | undefined): MapDocument | null {
  const maps = useSyncExternalStore(followMaps, currentMaps, currentMaps);
  return useMemo(() => firstMapOfBasemap(maps, basemap, caseId), [maps, basemap, caseId]);
}
