import { describe, expect, it } from 'vitest';
import { migrateMapBts } from './btsVisibility';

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
