import { describe, expect, it } from 'vitest';
import { btsStationIdAt, mapItemIdAt, mapShapeIdAt, type LookupNode } from './mapNodeLookup';

/** A chain of nodes from the outermost to the pressed one: [names, id]. */
function chain(...levels: [string, string][]): LookupNode {
  let parent: LookupNode | null = null;
  for (const [names, id] of levels) {
    const up: LookupNode | null = parent;
    const list = names.split(' ');
    parent = { hasName: (name) => list.includes(name), id: () => id, getParent: () => up };
  }
  return parent as LookupNode;
}

describe('map item lookup', () => {
  it.each([
    ['a shape part', chain(['map-view', ''], ['map-shape', 's1'], ['', '']), 's1', 's1', null],
    ['a place pin, named among other names', chain(['map-view', ''], ['place-marker focus', 'p1'], ['place-pin', '']), 'place:p1', null, null],
    ['a place area', chain(['place-area', 'p2'], ['', '']), 'place:p2', null, null],
    ['the nearest of nested items', chain(['place-area', 'p3'], ['map-shape', 's3']), 's3', 's3', null],
    ['a station', chain(['bts-layer', ''], ['bts-station', 'b1'], ['bts-center', '']), null, null, 'b1'],
    ['the empty stage', chain(['', 'stage']), null, null, null],
  ])('%s', (_what, node, item, shape, station) => {
    expect(mapItemIdAt(node)).toBe(item);
    expect(mapShapeIdAt(node)).toBe(shape);
    expect(btsStationIdAt(node)).toBe(station);
  });

  it('finds nothing for no node', () => {
    expect(mapItemIdAt(null)).toBeNull();
  });
});
