import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MapWindowElement, TimelineWindowElement } from '../model/boardRecords';
import { newMapWindow, newTimelineWindow } from '../model/elementFactories';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import { mapDoc, marker, timelineDoc } from '../registry/links/linkFixtures';
import { layoutTimelineItems } from '../timelines/timelineLayout';
import { timelineWindowLayout, type LaidOutItem, type TimelineLayout } from './timelineWindowLayout';
import { setMapWindowServices, windowItemAnchor, windowItemAt, type MapWindowServices, type WindowContext } from './windowItems';

// A 480 × 360 window at (1000, 500) on paper: content from (1010, 510), 460 × 316.
const timelineWindow: TimelineWindowElement = {
  ...newTimelineWindow({ x: 1000, y: 500 }, 't1', { start: 0, end: 1000 }),
  id: 'tw',
  width: 480,
  height: 360,
};
const mapWindow: MapWindowElement = {
  ...newMapWindow({ x: 1000, y: 500 }, 'm1', { center: { x: 0, y: 0 }, zoom: 0 }),
  id: 'mw',
  width: 480,
  height: 360,
};

const timeline = { ...timelineDoc('t1', 'c1', ['p1', 'r1', 'gone']) };
const context = (patch: Partial<WindowContext> = {}): WindowContext => ({
  theme: 'pd',
  maps: { m1: mapDoc('m1', 'c1', [marker('s1'), marker('s2')]), m2: mapDoc('m2', 'c2') },
  timelines: { t1: timeline },
  basemaps: DEFAULT_BASEMAPS,
  places: {},
  caseId: 'c1',
  ...patch,
});

/** A point item p1 with its box at (100, 150), a range bar r1 over it that starts left of the content. */
const layout: TimelineLayout = (items) => {
  const byId = new Map(items.map((item) => [item.id, item]));
  const laid: LaidOutItem[] = [
    { event: byId.get('p1')!, kind: 'point', x: 107, width: 0, label: null, box: { x: 100, y: 150, width: 14, height: 14 } },
    { event: byId.get('r1')!, kind: 'range', x: -60, width: 200, label: null, box: { x: -60, y: 160, width: 200, height: 16 } },
  ];
  return laid;
};

// Timeline windows are laid out by the layout below.
vi.mock('../timelines/timelineLayout', () => ({ layoutTimelineItems: vi.fn() }));
const setTimelineLayout = (next: TimelineLayout) => vi.mocked(layoutTimelineItems).mockImplementation(next);

beforeEach(() => {
  vi.mocked(layoutTimelineItems).mockReset();
});

afterEach(() => {
  setMapWindowServices(null);
});

describe('items inside a timeline window', () => {
  it.each([
    ['on the frame left of the content', { x: 1009, y: 660 }, null],
    ['on the caption below the content', { x: 1200, y: 500 + 10 + 316 + 5 }, null],
    ['on the point item', { x: 1010 + 104, y: 510 + 152 }, 'p1'],
    ['3 units beside the point item', { x: 1010 + 117, y: 510 + 147 }, 'p1'],
    ['where the range bar lies over the point item', { x: 1010 + 105, y: 510 + 162 }, 'r1'],
    ['on empty content', { x: 1010 + 300, y: 510 + 20 }, null],
  ])('finds the item %s', (_label, point, expected) => {
    setTimelineLayout(layout);
    expect(windowItemAt(timelineWindow, point, context())).toBe(expected);
  });

  it('finds nothing in a window whose timeline belongs to another case', () => {
    setTimelineLayout(layout);
    expect(windowItemAt(timelineWindow, { x: 1114, y: 662 }, context({ caseId: 'c2' }))).toBeNull();
  });

  it('anchors threads at the axis for points, at the visible middle of bars, and at the time of items left out', () => {
    setTimelineLayout(layout);
    const axis = Math.round(0.55 * 316);
    expect(windowItemAnchor(timelineWindow, 'p1', context())).toEqual({ x: 107, y: axis });
    // The bar runs from −60 to 140: its visible part is 0..140.
    expect(windowItemAnchor(timelineWindow, 'r1', context())).toEqual({ x: 70, y: 168 });
    // Item "gone" starts at 0 (the range's start).
    expect(windowItemAnchor(timelineWindow, 'gone', context())).toEqual({ x: 0, y: axis });
    expect(windowItemAnchor(timelineWindow, 'unknown', context())).toBeNull();
  });

  it('lays out once per items array, range and size, and starts over after 16 entries', () => {
    const spy = vi.fn(layout);
    setTimelineLayout(spy);
    // Items of their own: the cache holds nothing of them from the tests before.
    const events = [...timeline.events];
    const size = { width: 460, height: 316 };
    const first = timelineWindowLayout(events, { start: 0, end: 1000 }, size);
    expect(timelineWindowLayout(events, { start: 0, end: 1000 }, size)).toBe(first);
    expect(spy).toHaveBeenCalledTimes(1);
    for (let end = 1001; end < 1016; end += 1) timelineWindowLayout(events, { start: 0, end }, size);
    expect(spy).toHaveBeenCalledTimes(16);
    timelineWindowLayout(events, { start: 0, end: 5000 }, size);
    expect(timelineWindowLayout(events, { start: 0, end: 1000 }, size)).not.toBe(first);
    expect(spy).toHaveBeenCalledTimes(18);
  });
});

describe('items inside a map window', () => {
  const hits = (answers: Partial<Record<'outline' | 'pin' | 'edge' | 'fill' | 'inside', string>>): MapWindowServices => ({
    hitTopShape: (_map, _view, _size, _basemap, _point, fills) => (fills ? answers.fill : answers.outline) ?? null,
    hitPlacePin: () => answers.pin ?? null,
    hitPlaceArea: (_map, _view, _size, _basemap, _places, _point, inside) => (inside ? answers.inside : answers.edge) ?? null,
    placeScreenAnchor: (_map, _view, size, _basemap, _places, placeId) => (placeId === 'shown' ? { x: size.width, y: size.height } : null),
    shapeLinkAnchor: (shape, project) => project({ x: shape.id === 's1' ? 1 : 2, y: 0 }),
    makeMapProjector: () => (world) => ({ x: world.x * 10, y: 7 }),
    rescaleViewOnResize: (view) => view,
  });
  const inside = { x: 1200, y: 700 };

  it.each([
    ['an outline before a pin', { outline: 's1', pin: 'place:a', fill: 's2' }, true, 's1'],
    ['a pin before an area edge and any fill', { pin: 'place:a', edge: 'place:b', fill: 's2' }, true, 'place:a'],
    ['an area edge before fills', { edge: 'place:b', fill: 's2', inside: 'place:c' }, true, 'place:b'],
    ['a filled shape before a place area', { fill: 's2', inside: 'place:c' }, true, 's2'],
    ['a place area last', { inside: 'place:c' }, true, 'place:c'],
    ['no fills when not asked', { fill: 's2', inside: 'place:c' }, false, null],
  ])('takes %s', (_label, answers, fills, expected) => {
    setMapWindowServices(hits(answers));
    expect(windowItemAt(mapWindow, inside, context(), { fills })).toBe(expected);
  });

  it('finds nothing without the map services, outside the content, or for a map of another case', () => {
    expect(windowItemAt(mapWindow, inside, context())).toBeNull();
    setMapWindowServices(hits({ fill: 's2' }));
    expect(windowItemAt(mapWindow, { x: 1005, y: 700 }, context())).toBeNull();
    const foreign: MapWindowElement = { ...mapWindow, mapId: 'm2' };
    expect(windowItemAt(foreign, inside, context())).toBeNull();
  });

  it('anchors places through the map and shapes through the window projection', () => {
    setMapWindowServices(hits({}));
    expect(windowItemAnchor(mapWindow, 'place:shown', context())).toEqual({ x: 460, y: 316 });
    expect(windowItemAnchor(mapWindow, 'place:hidden', context())).toBeNull();
    expect(windowItemAnchor(mapWindow, 's2', context())).toEqual({ x: 20, y: 7 });
    expect(windowItemAnchor(mapWindow, 'no-such-shape', context())).toBeNull();
  });
});
