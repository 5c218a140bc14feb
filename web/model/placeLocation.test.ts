import { describe, expect, it } from 'vitest';
import { canonicalLocation, canonicalLocationOrNull, isCanonicalLocation, placeAnchor, polygonCentroid } from './placeLocation';
import type { PlaceLocation } from './registryRecords';

describe('polygonCentroid', () => {
  it.each([
    ['a square', [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 4 }, { x: 0, y: 4 }], { x: 2, y: 2 }],
    ['a clockwise triangle', [{ x: 0, y: 0 }, { x: 0, y: 3 }, { x: 3, y: 0 }], { x: 1, y: 1 }],
    ['collinear points use the mean', [{ x: 0, y: 0 }, { x: 1, y: 1 }, { x: 5, y: 5 }], { x: 2, y: 2 }],
    ['no points', [], { x: 0, y: 0 }],
  ])('%s', (_name, points, expected) => {
    const c = polygonCentroid(points);
    expect(c.x).toBeCloseTo(expected.x, 9);
    expect(c.y).toBeCloseTo(expected.y, 9);
  });

  it('weights by area, not by vertex count', () => {
    // An L-shape's extra vertices along one edge must not pull the centroid.
    const c = polygonCentroid([{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 2, y: 0 }, { x: 3, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 2 }, { x: 0, y: 2 }]);
    expect(c).toEqual({ x: 2, y: 1 });
  });
});

describe('canonicalLocation', () => {
  // main: x -5950..6450, y -4200..8200
  it('clamps the point and drops a 2-vertex area', () => {
    const loc: PlaceLocation = { basemap: 'main', point: { x: 9999, y: -9999 }, area: [{ x: 0, y: 0 }, { x: 1, y: 1 }] };
    expect(canonicalLocation(loc)).toEqual({ basemap: 'main', point: { x: 6450, y: -4200 } });
  });

  it('clamps the vertices of a 3-vertex area and moves the point to the clamped centroid', () => {
    const loc: PlaceLocation = {
      basemap: 'main',
      point: { x: 0, y: 0 },
      area: [{ x: 6000, y: 0 }, { x: 7000, y: 0 }, { x: 6000, y: 300 }],
      areaColor: '#ff0000',
      areaOpacity: 1.5,
    };
    const c = canonicalLocation(loc);
    expect(c.area).toEqual([{ x: 6000, y: 0 }, { x: 6450, y: 0 }, { x: 6000, y: 300 }]);
    expect(c.point.x).toBeCloseTo(6150, 9);
    expect(c.point.y).toBeCloseTo(100, 9);
    expect(c.areaColor).toBe('#ff0000');
    expect(c.areaOpacity).toBe(1);
  });

  it('clamps against the basemap of the location, keeps absent keys absent and drops foreign ones', () => {
    const loc = { basemap: 'cayo', point: { x: 0, y: 0, z: 1 }, extra: true } as unknown as PlaceLocation;
    expect(canonicalLocation(loc)).toEqual({ basemap: 'cayo', point: { x: 3550, y: -4100 } });
    expect(canonicalLocationOrNull(null)).toBeNull();
  });

  it.each<[string, PlaceLocation, boolean]>([
    ['a point inside', { basemap: 'main', point: { x: 1, y: 2 } }, true],
    ['a point outside', { basemap: 'main', point: { x: 1, y: 9000 } }, false],
    ['an area with its centroid', { basemap: 'main', point: { x: 2, y: 2 }, area: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 4 }, { x: 0, y: 4 }] }, true],
    ['an area whose point is off-centre', { basemap: 'main', point: { x: 0, y: 0 }, area: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 4 }, { x: 0, y: 4 }] }, false],
    ['a too short area', { basemap: 'main', point: { x: 0, y: 0 }, area: [] }, false],
    ['opacity out of range', { basemap: 'main', point: { x: 0, y: 0 }, areaOpacity: -1 }, false],
    ['an undefined optional key', { basemap: 'main', point: { x: 0, y: 0 }, areaColor: undefined }, true],
  ])('isCanonicalLocation: %s', (_name, loc, expected) => {
    expect(isCanonicalLocation(loc)).toBe(expected);
  });
});

describe('placeAnchor', () => {
  it.each([
    ['no location', null, null],
    ['a point', { basemap: 'main', point: { x: 10, y: -20 } }, { x: 10, y: -20 }],
    [
      'an area: its centroid, not the stored point',
      { basemap: 'main', point: { x: 99, y: 99 }, area: [{ x: 0, y: 0 }, { x: 4, y: 0 }, { x: 4, y: 2 }, { x: 0, y: 2 }] },
      { x: 2, y: 1 },
    ],
    ['a one-vertex area: that vertex', { basemap: 'cayo', point: { x: 5, y: 5 }, area: [{ x: 7, y: 8 }] }, { x: 7, y: 8 }],
    ['an empty area: the point', { basemap: 'main', point: { x: 3, y: 4 }, area: [] }, { x: 3, y: 4 }],
  ] as [string, PlaceLocation | null, { x: number; y: number } | null][])('%s', (_name, location, expected) => {
    expect(placeAnchor({ location })).toEqual(expected);
  });
});
