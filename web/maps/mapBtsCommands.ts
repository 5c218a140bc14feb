// Which stations a map shows: every change goes past the map's undo history,
// and the show/hide toggle remembers, per map and until the page reloads,
// what it hid.
import { getOwn } from '../model/recordHelpers';
import type { MapBtsOptions } from '../model/registryRecords';
import { btsStore } from './btsStore';
import { anyBtsStationVisible } from './btsVisibility';
import { mapsStore } from './mapsStore';

type BtsOptions = MapBtsOptions | undefined;

const hidden = new Map<string, MapBtsOptions['visible']>();

/** Replaces the map's station setting by `change` of it; never an undo step. */
export function changeMapBts(mapId: string, change: (bts: BtsOptions) => MapBtsOptions): void {
  mapsStore.getState().changeMap(
    mapId,
    (map) => {
      const bts = change(map.bts);
      return bts === map.bts ? map : { ...map, bts, updatedAt: Date.now() };
    },
    { record: false },
  );
}

// A remembered list keeps only the stations that still exist; when none is
// left the toggle shows them all, so that S never shows nothing.
function restored(remembered: MapBtsOptions['visible'] | undefined, ids: readonly string[]): MapBtsOptions['visible'] {
  if (remembered === undefined || typeof remembered === 'string') return 'all';
  const existing = remembered.filter((id) => ids.includes(id));
  return existing.length > 0 ? existing : 'all';
}

/** Hides the map's stations, remembering which were shown, or shows them again. A missing map is ignored. */
export function toggleMapBts(mapId: string): void {
  const map = getOwn(mapsStore.getState().maps, mapId);
  if (!map) return;
  const ids = btsStore.getState().stations.map((station) => station.id);
  if (anyBtsStationVisible(map.bts, ids)) {
    hidden.set(mapId, map.bts?.visible ?? 'none');
    changeMapBts(mapId, (bts) => ({ ...bts, visible: 'none' }));
  } else {
    const visible = restored(hidden.get(mapId), ids);
    changeMapBts(mapId, (bts) => ({ ...bts, visible }));
  }
}

/** Forgets every remembered visibility, as a reload does. */
export function forgetHiddenMapBts(): void {
  hidden.clear();
}
