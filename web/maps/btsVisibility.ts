// Which cell-tower stations a map shows.
import type { MapDocument } from '../model/registryRecords';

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
