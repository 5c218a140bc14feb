// Which cell-tower stations a map shows.
import { getOwn } from '../model/recordHelpers';
import type { BtsStation, MapBtsOptions, MapDocument } from '../model/registryRecords';

/**
 * Replaces a map's legacy `showBts` switch by `bts`: an existing `bts` is
 * kept, otherwise true shows every station and false none.
 */
export function migrateMapBts<T extends Pick<MapDocument, 'showBts' | 'bts'>>(record: T): T {
  if (!Object.prototype.hasOwnProperty.call(record, 'showBts')) return record;
  const { showBts, ...rest } = record;
  if (rest.bts !== undefined) return rest as T;
  return { ...rest, bts: { visible: showBts === true ? 'all' : 'none' } } as T;
}

type BtsOptions = MapBtsOptions | undefined;

function colorOf(bts: BtsOptions, id: string): string | undefined {
  return bts?.colors ? getOwn(bts.colors, id) : undefined;
}

/** The stations a map shows, in station order, each in the map's own colour when it has one. */
export function visibleBtsStations(stations: readonly BtsStation[], bts: BtsOptions): BtsStation[] {
  const visible = bts?.visible ?? 'none';
  if (visible === 'none') return [];
  const listed = visible === 'all' ? null : new Set(visible);
  const out: BtsStation[] = [];
  for (const station of stations) {
    if (listed && !listed.has(station.id)) continue;
    const color = colorOf(bts, station.id);
    out.push(color === undefined ? station : { ...station, color });
  }
  return out;
}

export function isBtsStationVisible(bts: BtsOptions, id: string): boolean {
  const visible = bts?.visible ?? 'none';
  if (visible === 'all') return true;
  if (visible === 'none') return false;
  return visible.includes(id);
}

/** "all" counts as showing one even without stations. */
export function anyBtsStationVisible(bts: BtsOptions, ids: readonly string[]): boolean {
  const visible = bts?.visible ?? 'none';
  if (visible === 'all') return true;
  if (visible === 'none') return false;
  return ids.some((id) => visible.includes(id));
}

/**
 * Shows or hides one station on a map: "all" and "none" become explicit
 * lists of existing stations first; an empty result is "none", a full one
 * "all". The colours stay.
 */
export function toggleBtsStation(bts: BtsOptions, id: string, allIds: readonly string[]): MapBtsOptions {
  const visible = bts?.visible ?? 'none';
  const existing = new Set(allIds);
  let ids: string[];
  if (visible === 'all') ids = [...allIds];
  else if (visible === 'none') ids = [];
  else ids = visible.filter((listed) => existing.has(listed));
  ids = ids.includes(id) ? ids.filter((listed) => listed !== id) : [...ids, id];
  const shown = new Set(ids);
  let next: MapBtsOptions['visible'] = ids;
  if (ids.length === 0) next = 'none';
  else if (allIds.length > 0 && allIds.every((listed) => shown.has(listed))) next = 'all';
  return bts?.colors ? { visible: next, colors: bts.colors } : { visible: next };
}

/** Sets the map's colour of one station, or removes it with null; no colours leave `colors` out. */
export function setBtsStationColor(bts: BtsOptions, id: string, color: string | null): MapBtsOptions {
  const colors: Record<string, string> = { ...bts?.colors };
  if (color === null) delete colors[id];
  else colors[id] = color;
  const visible = bts?.visible ?? 'none';
  return Object.keys(colors).length > 0 ? { visible, colors } : { visible };
}
