import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { DEFAULT_BASEMAPS, type Basemap } from '../model/basemaps';
import {
  makeMapProjector,
  mapPxToWorld,
  mapScale,
  mapScreenToWorld,
  mapWorldToScreen,
  tilesForView,
  tileScreenRect,
  visibleMapRect,
  worldToMapPx,
} from './mapProjection';

const atlas = { id: 'atlas', label: 'Atlas', url: 'maps/main/atlas/{z}/{x}/{y}.webp', maxZoom: 5 };
const main: Basemap = { ...DEFAULT_BASEMAPS.main, styles: [atlas] };

describe('projection', () => {
  it.each([
    [{ x: -5950, y: 8200 }, { x: 0, y: 0 }],
    [{ x: 6450, y: -4200 }, { x: 8192, y: 8192 }],
    [{ x: 250, y: 2000 }, { x: 4096, y: 4096 }],
  ])('world %j on main is map pixel %j and back', (world, px) => {
    expect(worldToMapPx(main, world)).toEqual(px);
    expect(mapPxToWorld(main, px)).toEqual(world);
  });

  it('converts screen and world points as exact inverses, the projector agreeing', () => {
    const view = { center: { x: 1200, y: -300 }, zoom: 1.7 };
    const size = { width: 900, height: 640 };
    const world = { x: 1500, y: -120 };
    const screen = mapWorldToScreen(main, view, size, world);
    expect(makeMapProjector(main, view, size)(world)).toEqual(screen);
    const back = mapScreenToWorld(main, view, size, screen);
    expect(back.x).toBeCloseTo(world.x, 6);
    expect(back.y).toBeCloseTo(world.y, 6);
    // The view's centre is the middle of the viewport.
    const middle = mapWorldToScreen(main, view, size, view.center);
    expect(middle.x).toBeCloseTo(450, 9);
    expect(middle.y).toBeCloseTo(320, 9);
  });
});

describe('tilesForView', () => {
  it.each([
    [0, 2],
    [0.1, 3],
    [-2, 0],
    [-5, 0],
    [4, 5],
  ])('at zoom %d uses level %d', (zoom, level) => {
    const view = { center: { x: 250, y: 2000 }, zoom };
    const tiles = tilesForView(main, atlas, visibleMapRect(main, view, { width: 800, height: 600 }), mapScale(main, zoom));
    expect(tiles.length).toBeGreaterThan(0);
    expect(new Set(tiles.map((t) => t.z))).toEqual(new Set([level]));
  });

  it('draws level-2 tiles at exactly 256 screen pixels at zoom 0', () => {
    const scale = mapScale(main, 0);
    expect(scale).toBe(0.125);
    const [tile] = tilesForView(main, atlas, { x: 0, y: 0, width: 10, height: 10 }, scale);
    expect(tile).toEqual({ z: 2, x: 0, y: 0, url: 'maps/main/atlas/2/0/0.webp', px: { x: 0, y: 0, size: 2048 } });
    expect(tileScreenRect(tile, { x: 0, y: 0 }, scale)).toEqual({ x: 0, y: 0, width: 256, height: 256 });
  });

  it('replaces only the first occurrence of each placeholder', () => {
    const style = { maxZoom: 0, url: 't/{z}/{x}/{y}/{z}{x}{y}.png' };
    expect(tilesForView(main, style, { x: 0, y: 0, width: 1, height: 1 }, 1)[0].url).toBe('t/0/0/0/{z}{x}{y}.png');
  });

  it('emits row by row and nothing for a rectangle beyond the right or bottom edge', () => {
    const tiles = tilesForView(main, atlas, { x: 2000, y: 100, width: 2200, height: 100 }, 0.125);
    expect(tiles.map((t) => `${t.x},${t.y}`)).toEqual(['0,0', '1,0', '2,0']);
    expect(tilesForView(main, atlas, { x: 9000, y: 0, width: 100, height: 100 }, 0.125)).toEqual([]);
    expect(tilesForView(main, atlas, { x: 0, y: 8200, width: 100, height: 100 }, 0.125)).toEqual([]);
  });

  it('rounds corners separately so that neighbours meet', () => {
    const scale = 0.3;
    const a = tileScreenRect({ px: { x: 0, y: 0, size: 1024 } }, { x: 10.4, y: 0 }, scale);
    const b = tileScreenRect({ px: { x: 1024, y: 0, size: 1024 } }, { x: 10.4, y: 0 }, scale);
    expect(a.x + a.width).toBe(b.x);
  });

  it('covers every visible map pixel with tiles whose screen squares meet without gap or overlap', () => {
    const { minX, maxX, minY, maxY } = main.world;
    fc.assert(
      fc.property(
        fc.double({ min: minX, max: maxX, noNaN: true }),
        fc.double({ min: minY, max: maxY, noNaN: true }),
        fc.double({ min: -4, max: 6, noNaN: true }),
        fc.integer({ min: 1, max: 2400 }),
        fc.integer({ min: 1, max: 1600 }),
        (x, y, zoom, width, height) => {
          const view = { center: { x, y }, zoom };
          const rect = visibleMapRect(main, view, { width, height });
          const scale = mapScale(main, zoom);
          const tiles = tilesForView(main, atlas, rect, scale);
          const origin = { x: rect.x, y: rect.y };
          const placed = new Map(tiles.map((t) => [`${t.x},${t.y}`, tileScreenRect(t, origin, scale)]));
          const xs = [...new Set(tiles.map((t) => t.x))];
          const ys = [...new Set(tiles.map((t) => t.y))];
          // A full grid of consecutive columns and rows, one level.
          expect(tiles.length).toBe(xs.length * ys.length);
          expect(Math.max(...xs) - Math.min(...xs) + 1).toBe(xs.length);
          expect(Math.max(...ys) - Math.min(...ys) + 1).toBe(ys.length);
          // The grid covers the part of the viewport that shows the map.
          const first = tiles[0].px;
          const last = tiles[tiles.length - 1].px;
          expect(first.x).toBeLessThanOrEqual(Math.max(0, rect.x) + 1e-6);
          expect(first.y).toBeLessThanOrEqual(Math.max(0, rect.y) + 1e-6);
          expect(last.x + last.size).toBeGreaterThanOrEqual(Math.min(main.sizePx, rect.x + rect.width) - 1e-6);
          expect(last.y + last.size).toBeGreaterThanOrEqual(Math.min(main.sizePx, rect.y + rect.height) - 1e-6);
          // On screen: each tile ends where its right and lower neighbours begin.
          for (const t of tiles) {
            const r = placed.get(`${t.x},${t.y}`)!;
            const right = placed.get(`${t.x + 1},${t.y}`);
            const below = placed.get(`${t.x},${t.y + 1}`);
            if (right) expect(right.x).toBe(r.x + r.width);
            if (right) expect(right.y).toBe(r.y);
            if (below) expect(below.y).toBe(r.y + r.height);
            if (below) expect(below.x).toBe(r.x);
          }
        },
      ),
      { numRuns: 300 },
    );
  });
});
