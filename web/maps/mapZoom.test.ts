import { describe, expect, it } from 'vitest';
import { DEFAULT_BASEMAPS, type Basemap } from '../model/basemaps';
import { clampZoom, maxMapZoom, MIN_FIT_ZOOM } from './mapZoom';

const styled = (tileSize: number, ...maxZooms: number[]): Basemap => ({
  ...DEFAULT_BASEMAPS.main,
  tileSize,
  styles: maxZooms.map((maxZoom, i) => ({ id: `s${i}`, label: '', url: '{z}/{x}/{y}', maxZoom })),
});

describe('clampZoom', () => {
  it.each([
    ['a shipped basemap caps at 5', DEFAULT_BASEMAPS.main, 9, undefined, 5],
    ['the default lower bound is -1', DEFAULT_BASEMAPS.cayo, -4, undefined, -1],
    ['a given lower bound', DEFAULT_BASEMAPS.main, -12, MIN_FIT_ZOOM, -10],
    ['a zoom inside the bounds stays', DEFAULT_BASEMAPS.main, 1.5, undefined, 1.5],
    ['the finest style decides', styled(256, 3, 6), 30, undefined, 6],
    ['never beyond 20', styled(2 ** 22, 8), 40, undefined, 20],
  ])('%s', (_name, basemap, zoom, lower, expected) => {
    expect(clampZoom(basemap, zoom, lower)).toBe(expected);
  });

  it('reads the picture size of a basemap without styles and the tiles of one with styles', () => {
    expect(maxMapZoom(DEFAULT_BASEMAPS.main)).toBe(3);
    expect(maxMapZoom(styled(512, 2))).toBe(1);
  });
});
