import { describe, expect, it } from 'vitest';
import type { MapWindowElement } from '../model/boardRecords';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import { newMapWindow } from '../model/elementFactories';
import { newPlace } from '../model/recordFactories';
import { mapDoc } from '../registry/links/linkFixtures';
import { installMapWindowServices } from './mapWindowServices';
import { mapWindowRescale, windowItemAnchor, windowItemAt, type WindowContext } from './windowItems';

installMapWindowServices();

// A 480 × 360 window at (1000, 500) on paper: content from (1010, 510), 460 × 316.
const window: MapWindowElement = {
  ...newMapWindow({ x: 1000, y: 500 }, 'm1', { center: { x: 0, y: 0 }, zoom: 0 }),
  id: 'mw',
  width: 480,
  height: 360,
};
const pin = { ...newPlace({ name: 'Molo' }), id: 'p1', location: { basemap: 'main' as const, point: { x: 0, y: 0 } } };

const context: WindowContext = {
  theme: 'pd',
  maps: { m1: mapDoc('m1', 'c1', [], { placeIds: ['p1'] }) },
  timelines: {},
  basemaps: DEFAULT_BASEMAPS,
  places: { p1: pin },
  caseId: 'c1',
};

describe('map windows with the maps installed', () => {
  it('finds a pin in a map window and anchors threads at its head', () => {
    // The world's origin lies at the content's centre (230, 158): the pin's head 26 px above it.
    expect(windowItemAt(window, { x: 1010 + 230, y: 510 + 150 }, context)).toBe('place:p1');
    expect(windowItemAt(window, { x: 1010 + 300, y: 510 + 150 }, context)).toBeNull();
    expect(windowItemAnchor(window, 'place:p1', context)).toEqual({ x: 230, y: 132 });
  });

  it('gives a window content resized from 400 × 300 to 800 × 600 one zoom step more', () => {
    const rescale = mapWindowRescale();
    expect(rescale).not.toBeNull();
    const view = rescale!({ center: { x: 5, y: 6 }, zoom: 1 }, DEFAULT_BASEMAPS.main, { width: 400, height: 300 }, { width: 800, height: 600 });
    expect(view).toEqual({ center: { x: 5, y: 6 }, zoom: 2 });
  });
});
