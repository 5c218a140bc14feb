import { describe, expect, it } from 'vitest';
import type { Basemap } from '../model/basemaps';
import type { Point } from '../model/boardRecords';
import type { LineShape, MapDocument, MapShape, Place } from '../model/registryRecords';
import {
  hitPlaceArea,
  hitPlacePin,
  hitShape,
  hitTopShape,
  nearPolyline,
  placeScreenAnchor,
  pointInPolygon,
  polylineMidpoint,
  shapeLinkAnchor,
} from './mapHitTests';

// World 0..1024 drawn 1:1 in a 1024 × 1024 view: screen x = world x, screen y = 1024 − world y.
const basemap: Basemap = {
  id: 'main',
  label: 'Test',
  world: { minX: 0, maxX: 1024, minY: 0, maxY: 1024 },
  sizePx: 1024,
  tileSize: 256,
  styles: [],
};
const view = { center: { x: 512, y: 512 }, zoom: 0 };
const size = { width: 1024, height: 1024 };
const w = (x: number, y: number): Point => ({ x, y: 1024 - y });
const identity = (p: Point) => p;

function map(shapes: MapShape[] = [], patch: Partial<MapDocument> = {}): MapDocument {
  return {
    id: 'm',
    caseId: 'c',
    name: 'Mapa',
    basemap: 'main',
    style: '',
    showPlaces: true,
    showAllPlaces: true,
    shapes,
    view,
    createdAt: 0,
    updatedAt: 0,
    ...patch,
  };
}

function place(id: string, at: Point, area?: Point[]): Place {
  return {
    id,
    name: id,
    category: 'dom',
    description: '',
    notes: '',
    photoImageId: null,
    location: { basemap: 'main', point: at, ...(area ? { area } : {}) },
    createdAt: 0,
    updatedAt: 0,
  };
}

const line = (width: number): LineShape => ({ id: 'l', kind: 'line', color: '#000000', width, arrow: false, points: [{ x: 0, y: 0 }, { x: 100, y: 0 }] });
const marker: MapShape = { id: 'mk', kind: 'marker', color: '#ff0000', label: '', icon: 'pin', point: { x: 100, y: 100 }, size: 2 };
const text: MapShape = { id: 't', kind: 'text', color: '#000000', text: 'ab\ncd', size: 10, point: { x: 100, y: 100 } };

describe('shape hits', () => {
  it.each([
    ['a width-20 line at 13 px', line(20), { x: 50, y: 13 }, true],
    ['a width-20 line at 13.5 px', line(20), { x: 50, y: 13.5 }, false],
    ['a width-2 line at 6 px', line(2), { x: 50, y: 6 }, true],
    ['a width-2 line at 6.5 px', line(2), { x: 50, y: -6.5 }, false],
    // Size 2: the head's centre lies 44 px above the point, radius 24.
    ['a size-2 marker 27 px from its head', marker, { x: 127, y: 56 }, true],
    ['a size-2 marker 28 px from its head', marker, { x: 128, y: 56 }, false],
    ['a size-2 marker 16 px beside its stem', marker, { x: 116, y: 90 }, true],
    ['a size-2 marker 17 px beside its stem', marker, { x: 117, y: 90 }, false],
    ['a size-2 marker 3 px below its point', marker, { x: 100, y: 103 }, true],
    ['a size-2 marker 4 px below its point', marker, { x: 100, y: 104 }, false],
    // The box of "ab\ncd" at size 10: 12 × 24.
    ['a text 3 px left of its box', text, { x: 97, y: 110 }, true],
    ['a text 3 px right of its box', text, { x: 115, y: 110 }, true],
    ['a text 3 px below its box', text, { x: 105, y: 127 }, true],
    ['a text 4 px right of its box', text, { x: 116, y: 110 }, false],
  ])('hits %s: %s', (_what, shape, p, expected) => {
    expect(hitShape(shape, identity, p)).toBe(expected);
  });

  const square: MapShape = { id: 'a', kind: 'area', color: '#000000', opacity: 0.3, points: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }, { x: 0, y: 100 }] };

  it('hits an area 4 px outside its edge, and inside only with fills', () => {
    expect(hitShape(square, identity, { x: 104, y: 50 })).toBe(true);
    expect(hitShape(square, identity, { x: 105, y: 50 })).toBe(false);
    expect(hitShape(square, identity, { x: 50, y: 50 })).toBe(true);
    expect(hitShape(square, identity, { x: 50, y: 50 }, false)).toBe(false);
    expect(hitShape(square, identity, { x: 50, y: 2 }, false)).toBe(true);
  });

  it('hits a one-point freehand near its point and an empty one never', () => {
    const dot: MapShape = { id: 'f', kind: 'freehand', color: '#000000', width: 4, points: [{ x: 10, y: 10 }] };
    expect(hitShape(dot, identity, { x: 16, y: 10 })).toBe(true);
    expect(hitShape(dot, identity, { x: 17, y: 10 })).toBe(false);
    expect(hitShape({ ...dot, points: [] }, identity, { x: 10, y: 10 })).toBe(false);
    expect(nearPolyline({ x: 0, y: 0 }, [], 100)).toBe(false);
  });

  it('returns the topmost shape that is hit', () => {
    const under = { ...line(20), id: 'under' };
    const over = { ...line(2), id: 'over' };
    const m = map([under, over]);
    // World y 1024 − 1014 = 10: the line lies at screen y 1024.
    expect(hitTopShape(m, view, size, basemap, { x: 50, y: 1019 })).toBe('over');
    expect(hitTopShape(m, view, size, basemap, { x: 50, y: 1013 })).toBe('under');
    expect(hitTopShape(m, view, size, basemap, { x: 50, y: 900 })).toBeNull();
  });

  it('follows the even-odd rule for a ring that crosses itself', () => {
    const bow = [{ x: 0, y: 0 }, { x: 100, y: 100 }, { x: 100, y: 0 }, { x: 0, y: 100 }];
    expect(pointInPolygon({ x: 80, y: 50 }, bow)).toBe(true);
    expect(pointInPolygon({ x: 50, y: 20 }, bow)).toBe(false);
  });
});

describe('place hits', () => {
  it('gives equal-height pins to the larger id and lets a lower pin beat a higher one', () => {
    const places = { a: place('a', w(500, 500)), b: place('b', w(504, 500)) };
    expect(hitPlacePin(map(), view, size, basemap, places, { x: 502, y: 500 - 26 })).toBe('place:b');
    const lower = { ...places, c: place('c', w(502, 504)) };
    expect(hitPlacePin(map(), view, size, basemap, lower, { x: 502, y: 500 - 20 })).toBe('place:c');
  });

  it('never hits a pin whose head lies outside the drawn map', () => {
    // The tip 10 px below the top edge: the head's centre 16 px above it.
    const places = { a: place('a', w(500, 10)) };
    expect(hitPlacePin(map(), view, size, basemap, places, { x: 500, y: 8 })).toBeNull();
    const inside = { a: place('a', w(500, 30)) };
    expect(hitPlacePin(map(), view, size, basemap, inside, { x: 500, y: 28 })).toBe('place:a');
  });

  it('finds nothing without places or when the map hides them', () => {
    const places = { a: place('a', w(500, 500)) };
    expect(hitPlacePin(map(), view, size, basemap, null, { x: 500, y: 480 })).toBeNull();
    expect(hitPlacePin(map([], { showPlaces: false }), view, size, basemap, places, { x: 500, y: 480 })).toBeNull();
  });

  it('hits an area place near its outline, and inside only with fills', () => {
    const area = [w(100, 100), w(200, 100), w(200, 200), w(100, 200)];
    const places = { z: place('z', w(150, 150), area.map((p) => w(p.x, p.y))) };
    expect(hitPlaceArea(map(), view, size, basemap, places, { x: 204, y: 1024 - 150 })).toBe('place:z');
    expect(hitPlaceArea(map(), view, size, basemap, places, { x: 150, y: 1024 - 150 }, false)).toBeNull();
    expect(hitPlaceArea(map(), view, size, basemap, places, { x: 150, y: 1024 - 150 })).toBe('place:z');
  });

  it('anchors threads at the pin head, and not at a hidden or outside place', () => {
    const places = { a: place('a', w(500, 500)), far: place('far', { x: 2000, y: 500 }) };
    expect(placeScreenAnchor(map(), view, size, basemap, places, 'a')).toEqual({ x: 500, y: 500 - 26 });
    expect(placeScreenAnchor(map([], { placePinScale: 2 }), view, size, basemap, places, 'a')).toEqual({ x: 500, y: 500 - 52 });
    expect(placeScreenAnchor(map([], { showAllPlaces: false, placeIds: [] }), view, size, basemap, places, 'a')).toBeNull();
    expect(placeScreenAnchor(map(), view, size, basemap, places, 'far')).toBeNull();
    expect(placeScreenAnchor(map(), view, size, basemap, places, 'gone')).toBeNull();
  });
});

describe('thread anchors of shapes', () => {
  it('takes the last point as the midpoint of coinciding points', () => {
    expect(polylineMidpoint([{ x: 5, y: 5 }, { x: 5, y: 5 }, { x: 5, y: 5 }])).toEqual({ x: 5, y: 5 });
    expect(polylineMidpoint([{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 30 }])).toEqual({ x: 10, y: 10 });
  });

  it('anchors at a marker head, a text box centre and a line midpoint; a shape without points has none', () => {
    expect(shapeLinkAnchor(marker, identity)).toEqual({ x: 100, y: 56 });
    expect(shapeLinkAnchor(text, identity)).toEqual({ x: 106, y: 112 });
    expect(shapeLinkAnchor(line(2), identity)).toEqual({ x: 50, y: 0 });
    expect(shapeLinkAnchor({ ...line(2), points: [] }, identity)).toBeNull();
  });
});
