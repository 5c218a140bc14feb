import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BtsStation, MapDocument } from '../model/registryRecords';
import { btsStore } from './btsStore';
import { mapsStore } from './mapsStore';
import { changeMapBts, forgetHiddenMapBts, toggleMapBts } from './mapBtsCommands';

const station = (id: string): BtsStation => ({ id, name: id, center: { x: 0, y: 0 }, radius: 400, color: '#4aa3ff' });
const maps = () => mapsStore.getState();
const mapOf = (id: string): MapDocument => maps().maps[id];

function mapShowing(bts: MapDocument['bts']): string {
  const id = maps().createMap('c');
  maps().changeMap(id, (map) => ({ ...map, bts }), { record: false });
  return id;
}

beforeEach(() => {
  forgetHiddenMapBts();
  mapsStore.setState({ maps: {} });
  btsStore.setState({ stations: [station('a'), station('b'), station('c')] });
});
afterEach(async () => {
  await maps().flush();
  await btsStore.getState().flush();
});

describe('changeMapBts', () => {
  it('replaces the setting and updatedAt, never as an undo step', () => {
    const id = mapShowing({ visible: 'none' });
    const before = mapOf(id);
    changeMapBts(id, (bts) => ({ ...bts, visible: ['a'], colors: { a: '#000000' } }));
    expect(mapOf(id).bts).toEqual({ visible: ['a'], colors: { a: '#000000' } });
    expect(mapOf(id).updatedAt).toBeGreaterThanOrEqual(before.updatedAt);
    expect(mapOf(id).shapes).toBe(before.shapes);
    expect(maps().canUndo(id)).toBe(false);
  });

  it('leaves the map as it is when the setting comes back the same', () => {
    const id = mapShowing({ visible: 'all' });
    const before = mapOf(id);
    changeMapBts(id, (bts) => bts!);
    expect(mapOf(id)).toBe(before);
  });
});

describe('toggleMapBts', () => {
  it('hides two of three shown stations and shows those two again, keeping the colours', () => {
    const id = mapShowing({ visible: ['a', 'c'], colors: { c: '#ff0000' } });
    toggleMapBts(id);
    expect(mapOf(id).bts).toEqual({ visible: 'none', colors: { c: '#ff0000' } });
    toggleMapBts(id);
    expect(mapOf(id).bts).toEqual({ visible: ['a', 'c'], colors: { c: '#ff0000' } });
    expect(maps().canUndo(id)).toBe(false);
  });

  it('with nothing remembered shows every station', () => {
    const id = mapShowing({ visible: 'none' });
    toggleMapBts(id);
    expect(mapOf(id).bts?.visible).toBe('all');
  });

  it('remembers per map: hiding one map does not change what another brings back', () => {
    const first = mapShowing({ visible: ['b'] });
    const second = mapShowing({ visible: 'none' });
    toggleMapBts(first);
    toggleMapBts(second);
    expect(mapOf(second).bts?.visible).toBe('all');
    toggleMapBts(first);
    expect(mapOf(first).bts?.visible).toEqual(['b']);
  });

  it('after the page forgets, the first show gives every station', () => {
    const id = mapShowing({ visible: ['a'] });
    toggleMapBts(id);
    forgetHiddenMapBts();
    toggleMapBts(id);
    expect(mapOf(id).bts?.visible).toBe('all');
  });

  it('brings back only stations that still exist, and all of them when none of the hidden ones is left', () => {
    const id = mapShowing({ visible: ['a', 'b'] });
    toggleMapBts(id);
    btsStore.setState({ stations: [station('b'), station('c')] });
    toggleMapBts(id);
    expect(mapOf(id).bts?.visible).toEqual(['b']);
    toggleMapBts(id);
    btsStore.setState({ stations: [station('c')] });
    toggleMapBts(id);
    expect(mapOf(id).bts?.visible).toBe('all');
  });

  it('does nothing on a missing map', () => {
    const id = mapShowing({ visible: 'all' });
    const before = maps().maps;
    toggleMapBts('gone');
    expect(maps().maps).toBe(before);
    expect(mapOf(id).bts?.visible).toBe('all');
  });
});
