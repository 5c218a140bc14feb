import { describe, expect, it } from 'vitest';
import type { Place } from '../model/registryRecords';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import {
  defaultPlaceMapZoom,
  placeCardColumns,
  placeCategoryLine,
  placeMapView,
  placeMapZoom,
  placePreviewMap,
  shortDescription,
  splitPlaceMedia,
} from './placeCardLayout';

describe('shortDescription', () => {
  const long = 'x'.repeat(120);
  it.each([
    ['120 characters: the first 89 and "…"', long, `${'x'.repeat(89)}…`],
    ['exactly 90 characters stay whole', 'y'.repeat(90), 'y'.repeat(90)],
    ['blank runs and line breaks become one blank, ends trimmed', '  Dom \n\n przy\tplaży  ', 'Dom przy plaży'],
    ['an empty text stays empty', '   ', ''],
    ['characters outside the basic plane are never split', `${'😀'.repeat(95)}`, `${'😀'.repeat(89)}…`],
  ])('%s', (_name, text, expected) => {
    expect(shortDescription(text)).toBe(expected);
  });
});

describe('placeCategoryLine', () => {
  it('puts the own icon, else the category icon, before the category label', () => {
    expect(placeCategoryLine({ category: 'dom', icon: '🏰' })).toBe('🏰 Dom');
    expect(placeCategoryLine({ category: 'biznes' })).toBe('🏪 Biznes');
  });
});

describe('placeCardColumns', () => {
  it.each([
    [260, { mw: 92, tx: 118, tw: 128 }],
    [400, { mw: 142, tx: 168, tw: 218 }],
    [200, { mw: 92, tx: 118, tw: 68 }],
    [120, { mw: 92, tx: 118, tw: 0 }],
  ])('at width %i', (width, expected) => {
    expect(placeCardColumns(width, 14)).toEqual(expected);
  });
});

describe('splitPlaceMedia', () => {
  it('in the 92-wide column of a 260 × 200 card: photo above, map below, 4 apart', () => {
    const { mw } = placeCardColumns(260, 14);
    const split = splitPlaceMedia('both', { x: 14, y: 50, width: mw, height: 200 - 64 });
    expect(split).toEqual({
      photo: { x: 14, y: 50, width: 92, height: 66 },
      map: { x: 14, y: 120, width: 92, height: 66 },
    });
  });

  it('in a wide box: photo left, map right', () => {
    expect(splitPlaceMedia('both', { x: 0, y: 0, width: 204, height: 100 })).toEqual({
      photo: { x: 0, y: 0, width: 100, height: 100 },
      map: { x: 104, y: 0, width: 100, height: 100 },
    });
  });

  it('gives the whole box to a single picture', () => {
    const box = { x: 1, y: 2, width: 30, height: 40 };
    expect(splitPlaceMedia('photo', box)).toEqual({ photo: box, map: null });
    expect(splitPlaceMedia('map', box)).toEqual({ photo: null, map: box });
  });
});

describe('the mini map view', () => {
  const main = DEFAULT_BASEMAPS.main;
  it.each([
    ['a stored zoom inside the bounds', 2, 2],
    ['a stored zoom past the top', 9, 5],
    ['a stored zoom below -10', -25, -10],
    ['no stored zoom: about 200 world units across 1024 px', undefined, Math.log2((200 * 12400) / 614400)],
    // A damaged card in the local database: read as one without a zoom.
    ['a stored zoom that is NaN', Number.NaN, Math.log2((200 * 12400) / 614400)],
    ['a stored zoom of Infinity', Number.POSITIVE_INFINITY, Math.log2((200 * 12400) / 614400)],
  ])('%s', (_name, mapZoom, expected) => {
    expect(placeMapZoom(mapZoom === undefined ? {} : { mapZoom }, main)).toBeCloseTo(expected, 9);
  });

  it('the default zoom of the small island is clamped at -10 from below only', () => {
    expect(defaultPlaceMapZoom(DEFAULT_BASEMAPS.cayo)).toBeCloseTo(Math.log2((200 * 2200) / 614400), 9);
  });

  it('centres on the area centroid, and has no view without a location', () => {
    const area: Pick<Place, 'location'> = {
      location: { basemap: 'main', point: { x: 0, y: 0 }, area: [{ x: 10, y: 10 }, { x: 30, y: 10 }, { x: 30, y: 20 }, { x: 10, y: 20 }] },
    };
    expect(placeMapView(area, { mapZoom: 1 }, main)).toEqual({ center: { x: 20, y: 15 }, zoom: 1 });
    expect(placeMapView({ location: null }, {}, main)).toBeNull();
  });

  it('builds an unsaved preview on the place basemap with the first map scales', () => {
    const location = { basemap: 'cayo' as const, point: { x: 4000, y: -5000 } };
    expect(placePreviewMap({ id: 'c1', mapStyle: 'satellite' }, location, 'k1', { placePinScale: 1.5, placeLabelScale: 0.8 })).toEqual({
      id: 'preview-c1',
      caseId: 'k1',
      name: '',
      basemap: 'cayo',
      style: 'satellite',
      showPlaces: true,
      showAllPlaces: true,
      placePinScale: 1.5,
      placeLabelScale: 0.8,
      shapes: [],
      view: { center: { x: 4000, y: -5000 }, zoom: 0 },
      createdAt: 0,
      updatedAt: 0,
    });
    const bare = placePreviewMap({ id: 'c2' }, location, undefined, null);
    expect(bare).toMatchObject({ caseId: '', style: '' });
    expect(bare).not.toHaveProperty('placePinScale');
  });
});
