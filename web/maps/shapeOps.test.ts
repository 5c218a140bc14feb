import { describe, expect, it } from 'vitest';
import { newMap } from '../model/recordFactories';
import type { MapDocument, MapShape } from '../model/registryRecords';
import { appendShapes, duplicateShapes, MAP_SHAPE_LIMIT_MESSAGE, moveShapes, patchShape, shapeCapacity } from './shapeOps';

const marker = (id: string, x = 0, y = 0): MapShape => ({
  id,
  kind: 'marker',
  color: '#000',
  point: { x, y },
  label: id,
  icon: 'pin',
  mentions: ['p1'],
});
const line = (id: string): MapShape => ({
  id,
  kind: 'line',
  color: '#000',
  points: [
    { x: 0, y: 0 },
    { x: 10, y: 10 },
  ],
  width: 2,
  arrow: false,
});

function mapWith(shapes: MapShape[]): MapDocument {
  return { ...newMap('c'), shapes, updatedAt: 1 };
}

describe('shape operations', () => {
  it('duplicates 3 shapes on a map of 4998 as copies of the first 2 in list order, reporting the cut', () => {
    const filler = Array.from({ length: 4995 }, (_, i) => marker(`f${i}`));
    const map = mapWith([...filler.slice(0, 10), marker('b', 5, 5), line('a'), ...filler.slice(10), marker('c')]);
    expect(map.shapes).toHaveLength(4998);
    const { map: next, newIds, limited } = duplicateShapes(map, ['c', 'a', 'b']);
    expect(limited).toBe(true);
    expect(newIds).toHaveLength(2);
    const copies = next.shapes.slice(4998);
    expect(copies.map((s) => s.id)).toEqual(newIds);
    expect(copies.map((s) => s.kind)).toEqual(['marker', 'line']);
    expect(copies[0]).toMatchObject({ point: { x: 25, y: -15 }, label: 'b' });
    expect(copies[1]).toMatchObject({ points: [{ x: 20, y: -20 }, { x: 30, y: -10 }] });
    // Deep copies: the originals' lists are not shared.
    expect((copies[0] as { mentions: string[] }).mentions).not.toBe(map.shapes[10].mentions);
    expect(shapeCapacity(next)).toBe(0);
    expect(MAP_SHAPE_LIMIT_MESSAGE).toBe('Limit kształtów na mapie (5000).');
  });

  it('appends only what fits', () => {
    const map = mapWith(Array.from({ length: 4999 }, (_, i) => marker(`f${i}`)));
    expect(appendShapes(map, [marker('x'), marker('y')]).shapes.at(-1)?.id).toBe('x');
  });

  it('patches neither the id nor the kind, and stamps the change', () => {
    const map = mapWith([marker('m')]);
    const next = patchShape(map, 'm', { id: 'other', kind: 'text', color: '#fff' } as Partial<MapShape>);
    expect(next.shapes[0]).toMatchObject({ id: 'm', kind: 'marker', color: '#fff' });
    expect(next.updatedAt).toBeGreaterThan(1);
    expect(patchShape(map, 'missing', { color: '#fff' })).toBe(map);
  });

  it('moves only the named shapes', () => {
    const next = moveShapes(mapWith([marker('a'), marker('b')]), ['b'], 3, 4);
    expect(next.shapes.map((s) => (s.kind === 'marker' ? s.point : null))).toEqual([
      { x: 0, y: 0 },
      { x: 3, y: 4 },
    ]);
  });
});
