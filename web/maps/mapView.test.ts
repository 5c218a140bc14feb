import { describe, expect, it } from 'vitest';
import { DEFAULT_BASEMAPS, type Basemap } from '../model/basemaps';
import type { MapShape } from '../model/registryRecords';
import { mapScreenToWorld } from './mapProjection';
import {
  fitShapesView,
  fitWorldView,
  keepViewInWorld,
  panView,
  rescaleViewOnResize,
  soundMapView,
  worldCenterView,
  zoomViewAt,
  ZOOM_STEP,
} from './mapView';
import { MIN_FIT_ZOOM } from './mapZoom';

const atlas = { id: 'atlas', label: 'Atlas', url: 'maps/main/atlas/{z}/{x}/{y}.webp', maxZoom: 5 };
const main: Basemap = { ...DEFAULT_BASEMAPS.main, styles: [atlas] };
const size = { width: 800, height: 600 };

describe('zoomViewAt', () => {
  it('returns the very same record for deltaY 0', () => {
    const view = { center: { x: 10, y: 20 }, zoom: 1 };
    expect(zoomViewAt(view, main, size, { x: 5, y: 5 }, 0)).toBe(view);
  });

  it('changes nothing with a wheel-up notch at zoom 5', () => {
    const view = { center: { x: 10, y: 20 }, zoom: 5 };
    const next = zoomViewAt(view, main, size, { x: 100, y: 50 }, -120);
    expect(next.zoom).toBe(5);
    expect(next.center).toEqual(view.center);
  });

  it.each([
    ['in by one step', 1, -3, 1 + ZOOM_STEP, undefined],
    ['out from -3 lands at the lower bound -1', -3, 40, -1, undefined],
    ['out with the fit bound', 0, 1, -ZOOM_STEP, MIN_FIT_ZOOM],
  ])('%s, the world point under the cursor staying there', (_name, zoom, deltaY, expected, lower) => {
    const view = { center: { x: 900, y: 1500 }, zoom };
    const cursor = { x: 130, y: 470 };
    const under = mapScreenToWorld(main, view, size, cursor);
    const next = zoomViewAt(view, main, size, cursor, deltaY, lower);
    expect(next.zoom).toBeCloseTo(expected, 12);
    const after = mapScreenToWorld(main, next, size, cursor);
    expect(after.x).toBeCloseTo(under.x, 6);
    expect(after.y).toBeCloseTo(under.y, 6);
  });
});

describe('soundMapView', () => {
  const cayo: Basemap = DEFAULT_BASEMAPS.cayo;
  const at = { x: 900, y: 1500 };

  it('gives a sound view back as the very same record, bounds included', () => {
    for (const view of [
      { center: at, zoom: 1.7 },
      { center: at, zoom: 5 },
      { center: at, zoom: -1 },
      { center: { x: 1e7, y: -1e7 }, zoom: 0 },
    ]) {
      expect(soundMapView(view, main)).toBe(view);
    }
    const low = { center: at, zoom: -7 };
    expect(soundMapView(low, main, MIN_FIT_ZOOM)).toBe(low);
  });

  it.each([
    ['a zoom that is not a number takes a new map’s zoom', main, { center: at, zoom: Number.NaN }, undefined, { center: at, zoom: 0 }],
    ['an infinite zoom is no number either', main, { center: at, zoom: Infinity }, undefined, { center: at, zoom: 0 }],
    ['a zoom of 1e9 takes the upper bound: two levels past the finest tiles', main, { center: at, zoom: 1e9 }, undefined, { center: at, zoom: 5 }],
    ['a zoom of 20 on a basemap without tiles takes its own upper bound', cayo, { center: at, zoom: 20 }, undefined, { center: at, zoom: 5 }],
    ['a zoom of -1e9 takes the editor’s lower bound', main, { center: at, zoom: -1e9 }, undefined, { center: at, zoom: -1 }],
    ['a zoom of -1e9 takes the given lower bound', main, { center: at, zoom: -1e9 }, MIN_FIT_ZOOM, { center: at, zoom: -10 }],
    ['a zoom of -3 is raised to the editor’s lower bound', main, { center: at, zoom: -3 }, undefined, { center: at, zoom: -1 }],
    ['a zoom that is not a number under the fit bound is still 0', main, { center: at, zoom: Number.NaN }, MIN_FIT_ZOOM, { center: at, zoom: 0 }],
    ['a centre that is not a number takes the world’s centre', main, { center: { x: Number.NaN, y: 1 }, zoom: 2 }, undefined, { center: { x: 250, y: 2000 }, zoom: 2 }],
    ['an infinite centre on Cayo Perico takes its world’s centre', cayo, { center: { x: 1, y: -Infinity }, zoom: 1 }, undefined, { center: { x: 4650, y: -5200 }, zoom: 1 }],
    ['both broken', main, { center: { x: Infinity, y: Number.NaN }, zoom: Number.NaN }, undefined, { center: { x: 250, y: 2000 }, zoom: 0 }],
  ])('%s', (_name, basemap, view, lower, expected) => {
    const frozen = structuredClone(view);
    const sound = soundMapView(view, basemap, lower);
    expect(sound).toEqual(expected);
    expect(view).toEqual(frozen);
    // Sound views stay as they are.
    expect(soundMapView(sound, basemap, lower)).toBe(sound);
  });

  it('keeps a readable centre as the very same point', () => {
    const view = { center: at, zoom: Number.NaN };
    expect(soundMapView(view, main).center).toBe(at);
  });

  it('lets the wheel and the pan work from a mended view', () => {
    const sound = soundMapView({ center: at, zoom: Number.NaN }, main);
    const zoomed = zoomViewAt(sound, main, size, { x: 400, y: 300 }, -1);
    expect(zoomed.zoom).toBeCloseTo(ZOOM_STEP, 12);
    const panned = panView(soundMapView({ center: at, zoom: 1e9 }, main), main, size, 10, 0);
    expect(panned.zoom).toBe(5);
    expect(Number.isFinite(panned.center.x) && Number.isFinite(panned.center.y)).toBe(true);
    expect(panned.center.x).toBeLessThan(at.x);
  });
});

describe('view operations', () => {
  it('pans so that the content follows the pointer', () => {
    const view = { center: { x: 0, y: 0 }, zoom: 2 };
    const grabbed = mapScreenToWorld(main, view, size, { x: 300, y: 200 });
    const next = panView(view, main, size, 40, -25);
    const now = mapScreenToWorld(main, next, size, { x: 340, y: 175 });
    expect(now.x).toBeCloseTo(grabbed.x, 6);
    expect(now.y).toBeCloseTo(grabbed.y, 6);
    expect(next.zoom).toBe(2);
  });

  it('keeps a view inside the world, bounds included, else centres the world', () => {
    const edge = { center: { x: 6450, y: -4200 }, zoom: 3 };
    expect(keepViewInWorld(edge, main)).toBe(edge);
    expect(keepViewInWorld({ center: { x: 6451, y: 0 }, zoom: 3 }, main)).toEqual(worldCenterView(main));
    expect(worldCenterView(main)).toEqual({ center: { x: 250, y: 2000 }, zoom: 0 });
  });

  it('fits the world by the shorter side, at least one pixel', () => {
    expect(fitWorldView(main, { width: 2048, height: 512 }).zoom).toBe(-1);
    expect(fitWorldView(main, { width: 0, height: 0 }).zoom).toBe(-10);
  });

  it.each([
    [{ width: 800, height: 300 }, 2],
    [{ width: 800, height: 600 }, 3],
  ])('rescales from 400 × 300 to %j at zoom %d', (after, zoom) => {
    const view = { center: { x: 1, y: 2 }, zoom: 2 };
    const next = rescaleViewOnResize(view, main, { width: 400, height: 300 }, after);
    expect(next.zoom).toBe(zoom);
    expect(next.center).toBe(view.center);
  });

  it('leaves the view for a zero-sized window', () => {
    const view = { center: { x: 1, y: 2 }, zoom: 2 };
    expect(rescaleViewOnResize(view, main, { width: 400, height: 300 }, { width: 0, height: 300 })).toBe(view);
  });

  it('fits no shapes to the world centre and one marker at the upper bound', () => {
    expect(fitShapesView({ shapes: [] }, main, size)).toEqual(worldCenterView(main));
    const marker: MapShape = { id: 'm', kind: 'marker', color: '#000', point: { x: 100, y: 200 }, label: '', icon: 'pin' };
    expect(fitShapesView({ shapes: [marker] }, main, size)).toEqual({ center: { x: 100, y: 200 }, zoom: 5 });
  });
});
