import { describe, expect, it } from 'vitest';
import {
  anyBtsStationVisible,
  isBtsStationVisible,
  migrateMapBts,
  setBtsStationColor,
  toggleBtsStation,
  visibleBtsStations,
} from './btsVisibility';
import { newBtsStation } from '../model/recordFactories';

describe('migrateMapBts', () => {
  it('leaves a map without the legacy switch as it is', () => {
    const map = { id: 'm', bts: { visible: 'none' as const } };
    expect(migrateMapBts(map)).toBe(map);
  });

  it.each([
    [true, undefined, { visible: 'all' }],
    [false, undefined, { visible: 'none' }],
    [true, { visible: ['s1'], colors: { s1: '#112233' } }, { visible: ['s1'], colors: { s1: '#112233' } }],
  ])('showBts %s with bts %j gives bts %j and no switch', (showBts, bts, expected) => {
    const map = bts === undefined ? { id: 'm', showBts } : { id: 'm', showBts, bts };
    const migrated = migrateMapBts(map);
    expect(migrated).toEqual({ id: 'm', bts: expected });
    expect(Object.prototype.hasOwnProperty.call(migrated, 'showBts')).toBe(false);
  });
});

const stations = ['a', 'b', 'c'].map((id) => ({ ...newBtsStation({ x: 0, y: 0 }, id), id }));
const ids = stations.map((s) => s.id);

describe('station visibility on a map', () => {
  it('shows none for an absent bts and every station, later ones too, for "all"', () => {
    expect(visibleBtsStations(stations, undefined)).toEqual([]);
    expect(isBtsStationVisible(undefined, 'a')).toBe(false);
    const later = [...stations, { ...stations[0], id: 'd' }];
    expect(visibleBtsStations(later, { visible: 'all' }).map((s) => s.id)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('keeps station order for a list, ignores removed ids and applies the map colour', () => {
    const shown = visibleBtsStations(stations, { visible: ['c', 'gone', 'a'], colors: { c: '#ff0000' } });
    expect(shown.map((s) => [s.id, s.color])).toEqual([
      ['a', '#4aa3ff'],
      ['c', '#ff0000'],
    ]);
  });

  it.each([
    [{ visible: 'all' as const }, 'b', { visible: ['a', 'c'] }],
    [{ visible: ['a', 'c'] }, 'b', { visible: 'all' }],
    [{ visible: ['a'] }, 'a', { visible: 'none' }],
    [undefined, 'b', { visible: ['b'] }],
    [{ visible: ['gone', 'a'], colors: { a: '#000000' } }, 'b', { visible: ['a', 'b'], colors: { a: '#000000' } }],
  ])('toggling under %j the station %s gives %j', (bts, id, expected) => {
    expect(toggleBtsStation(bts, id, ids)).toEqual(expected);
  });

  it('answers whether any of the ids shows; "all" even without stations', () => {
    expect(anyBtsStationVisible({ visible: 'all' }, [])).toBe(true);
    expect(anyBtsStationVisible({ visible: 'none' }, ids)).toBe(false);
    expect(anyBtsStationVisible({ visible: ['b'] }, ['a', 'b'])).toBe(true);
  });

  it('leaves colors out once the last override goes', () => {
    const coloured = setBtsStationColor(undefined, 'a', '#123456');
    expect(coloured).toEqual({ visible: 'none', colors: { a: '#123456' } });
    expect(setBtsStationColor({ visible: 'all', colors: { a: '#123456' } }, 'a', null)).toEqual({ visible: 'all' });
  });
});
