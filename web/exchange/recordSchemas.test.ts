import { afterEach, describe, expect, it } from 'vitest';
import type { z } from 'zod';
import { cloneDefaultBasemaps, resetBasemapsForTests } from '../model/basemaps';
import { MAX_TIME } from '../model/limits';
import {
  validEvent,
  validImage,
  validItem,
  validLink,
  validMap,
  validMedia,
  validPerson,
  validPlace,
  validStation,
  validTimeline,
  withValue,
  type Json,
} from './archiveFixtures';
import { folderImageSchema, folderMediaSchema, imageSchema, mediaSchema, settingsRecordSchema } from './fileSchemas';
import { btsStationsSchema, mapSchema } from '../maps/mapSchemas';
import { personSchema, placeSchema } from './registrySchemas';
import { ABSENT, REFUSED, checkCase, type SchemaCase } from './schemaCases';
import { eventSchema, linkSchema, timelineSchema } from '../registry/timelineSchemas';

const text = (n: number) => 'x'.repeat(n);
const list = <T>(n: number, make: (i: number) => T) => Array.from({ length: n }, (_, i) => make(i));
const point = (x: number, y: number) => ({ x, y });

afterEach(() => resetBasemapsForTests());

describe.each<[string, z.ZodType, () => Json, SchemaCase[]]>([
  [
    'person',
    personSchema,
    validPerson,
    [
      ['a first name of 2001 characters', ['firstName'], text(2001), REFUSED],
      ['notes of 20001 characters', ['notes'], text(20001), REFUSED],
      ['200 relations', ['relations'], list(200, () => ({ personId: 'p', label: '' })), { is: list(200, () => ({ personId: 'p', label: '' })) }],
      ['201 relations', ['relations'], list(201, () => ({ personId: 'p', label: '' })), REFUSED],
      ['21 phones', ['phones'], list(21, () => ({ number: '1' })), REFUSED],
      ['a phone without a number', ['phones'], [{ label: 'dom' }], REFUSED],
      ['a photo as a number', ['photoImageId'], 1, REFUSED],
    ],
  ],
  [
    'place',
    placeSchema,
    validPlace,
    [
      ['an unknown category', ['category'], 'bar', REFUSED],
      ['a name of 2001 characters', ['name'], text(2001), REFUSED],
      ['an icon of three emoji', ['icon'], '🏠🏠🏠', ABSENT],
      ['a blank icon', ['icon'], '   ', ABSENT],
      ['an icon of 17 characters', ['icon'], text(17), REFUSED],
      ['an icon with blanks', ['icon'], ' 🏠 ', { is: '🏠' }],
      ['a null location', ['location'], null, { is: null }],
      ['an unknown basemap', ['location', 'basemap'], 'mars', REFUSED],
      ['a point beyond the world', ['location', 'point'], point(1e9, -1e9), { is: point(6450, -4200) }],
      ['a point with more keys (closed)', ['location', 'point', 'z'], 5, { is: point(10, 20), at: ['location', 'point'] }],
      ['a location with more keys (closed)', ['location', 'label'], 'x', ABSENT],
      ['an area of two points', ['location', 'area'], [point(0, 0), point(10, 10)], ABSENT],
      [
        'an area of three points',
        ['location'],
        { basemap: 'main', point: point(0, 0), area: [point(0, 0), point(30, 0), point(0, 30)] },
        { is: { basemap: 'main', point: point(10, 10), area: [point(0, 0), point(30, 0), point(0, 30)] } },
      ],
      ['an area of 5001 points', ['location', 'area'], list(5001, (i) => point(i, i % 7)), REFUSED],
      ['an area opacity above the range', ['location', 'areaOpacity'], 3, { is: 1 }],
      ['an area colour of 33 characters', ['location', 'areaColor'], text(33), REFUSED],
    ],
  ],
  [
    'map',
    mapSchema,
    validMap,
    [
      ['showBts beside bts', ['showBts'], false, { is: { visible: ['s1'], colors: { s1: '#AABBCC' } }, at: ['bts'] }],
      ['showBts as text', ['showBts'], 'yes', REFUSED],
      ['no showPlaces', ['showPlaces'], undefined, { is: true }],
      ['showPlaces as text', ['showPlaces'], 'no', REFUSED],
      ['500 visible stations', ['bts', 'visible'], list(500, (i) => `s${i}`), { is: list(500, (i) => `s${i}`) }],
      ['501 visible stations', ['bts', 'visible'], list(501, (i) => `s${i}`), REFUSED],
      ['visible "some"', ['bts', 'visible'], 'some', REFUSED],
      ['a station colour of three digits', ['bts', 'colors', 's1'], '#abc', REFUSED],
      ['a station colour by name', ['bts', 'colors', 's1'], 'red', REFUSED],
      ['501 station colours', ['bts', 'colors'], Object.fromEntries(list(501, (i) => [`s${i}`, '#000000'])), REFUSED],
      ['station colours as a list', ['bts', 'colors'], ['#000000'], REFUSED],
      ['a place list with repeats', ['placeIds'], ['a', 'b', 'a'], { is: ['a', 'b'] }],
      ['5001 places listed', ['placeIds'], list(5001, (i) => `p${i}`), REFUSED],
      ['a pin scale below the range', ['placePinScale'], 0.1, { is: 0.5 }],
      ['a label scale above the range', ['placeLabelScale'], 7, { is: 3 }],
      ['an unknown basemap', ['basemap'], 'mars', REFUSED],
      ['a style of 2001 characters', ['style'], text(2001), REFUSED],
      ['a view zoom above the range', ['view', 'zoom'], 30, { is: 20 }],
      ['an unknown shape kind', ['shapes', 0, 'kind'], 'circle', REFUSED],
      ['5001 shapes', ['shapes'], list(5001, (i) => ({ id: `t${i}`, kind: 'text', color: '', point: point(0, 0), text: '', size: 10 })), REFUSED],
      ['a freehand width above the range', ['shapes', 0, 'width'], 100, { is: 64 }],
      ['a line width below the range', ['shapes', 1, 'width'], 0.1, { is: 0.5 }],
      ['a line without arrow', ['shapes', 1, 'arrow'], undefined, REFUSED],
      ['5001 points', ['shapes', 0, 'points'], list(5001, (i) => point(i, i)), REFUSED],
      ['an area opacity above the range', ['shapes', 2, 'opacity'], 2, { is: 1 }],
      ['a marker size of 10', ['shapes', 3, 'size'], 10, { is: 3 }],
      ['an unknown marker icon', ['shapes', 3, 'icon'], 'boat', REFUSED],
      ['a text size below the range', ['shapes', 4, 'size'], 1, { is: 4 }],
      ['a text size above the range', ['shapes', 4, 'size'], 1000, { is: 256 }],
      ['a shape point with more keys (closed)', ['shapes', 3, 'point', 'z'], 1, { is: point(1, 1), at: ['shapes', 3, 'point'] }],
    ],
  ],
  [
    'timeline',
    timelineSchema,
    validTimeline,
    [
      ['an item ending at its start', ['events', 0, 'end'], 1000, REFUSED],
      ['an item ending before its start', ['events', 0, 'end'], 500, REFUSED],
      ['an item of one moment', ['events', 0, 'end'], null, { is: null }],
      ['an item after the latest time, ending at it once clamped', ['events', 0], { ...validItem(), start: MAX_TIME + 5, end: MAX_TIME + 9 }, REFUSED],
      ['an item start before the earliest time', ['events', 0, 'start'], -1e20, { is: -30610310400000 }],
      ['an item without a category', ['events', 0, 'category'], undefined, REFUSED],
      ['50 categories', ['categories'], list(50, () => ({ name: 'k', color: '' })), { is: list(50, () => ({ name: 'k', color: '' })) }],
      ['51 categories', ['categories'], list(51, () => ({ name: 'k', color: '' })), REFUSED],
      ['a view ending before it starts', ['view'], { start: 1000, end: 0 }, { is: { start: 1000, end: 61000 } }],
      ['a view with more keys (rebuilt)', ['view', 'zoom'], 2, { is: { start: 0, end: 86400000 }, at: ['view'] }],
    ],
  ],
  [
    'case event',
    eventSchema,
    validEvent,
    [
      ['an end equal to the start', ['end'], 1000, { is: null }],
      ['an end before the start', ['end'], 10, { is: null }],
      ['an end without a start', ['start'], null, { is: null, at: ['end'] }],
      ['an end after the start', ['end'], 1001, { is: 1001 }],
      ['times beyond the range', ['start'], -1e20, { is: -30610310400000 }],
      ['200 persons', ['personIds'], list(200, (i) => `p${i}`), { is: list(200, (i) => `p${i}`) }],
      ['201 persons', ['personIds'], list(201, (i) => `p${i}`), REFUSED],
      ['a place as a number', ['placeId'], 3, REFUSED],
      ['notes over the limit', ['notes'], text(20001), REFUSED],
    ],
  ],
  [
    'link',
    linkSchema,
    validLink,
    [
      ['an unknown endpoint type', ['a', 'type'], 'caseEvent', REFUSED],
      ['an item id as a number', ['b', 'itemId'], 3, REFUSED],
      ['a note over the limit', ['note'], text(20001), REFUSED],
    ],
  ],
  [
    'image entry',
    imageSchema,
    validImage,
    [
      ['an image type outside the list', ['mime'], 'image/bmp', REFUSED],
      ['a file in a sub-folder', ['file'], 'images/a/b.png', REFUSED],
      ['a file with a backslash', ['file'], 'images/..\\b.png', REFUSED],
      ['a file of another folder', ['file'], 'media/a.png', REFUSED],
      ['an empty file name', ['file'], 'images/', REFUSED],
      ['no file', ['file'], undefined, REFUSED],
      ['no case', ['caseId'], null, { is: null }],
    ],
  ],
  [
    'folder image',
    folderImageSchema,
    () => withValue(validImage(), ['file'], undefined),
    [
      ['a creation time', ['createdAt'], 5, { is: 5 }],
      ['a creation time as text', ['createdAt'], '5', REFUSED],
      ['no creation time', ['createdAt'], undefined, ABSENT],
      ['a width as text', ['width'], '10', REFUSED],
    ],
  ],
  [
    'media entry',
    mediaSchema,
    validMedia,
    [
      ['a type with parameters', ['mime'], 'video/mp4;codecs=x', REFUSED],
      ['a text type', ['mime'], 'text/plain', REFUSED],
      ['an unusual video type', ['mime'], 'video/x-matroska', { is: 'video/x-matroska' }],
      ['a type of 101 characters', ['mime'], `video/${text(95)}`, REFUSED],
      ['a negative size', ['size'], -1, REFUSED],
      ['a negative duration', ['duration'], -0.5, REFUSED],
      ['an unknown kind', ['kind'], 'image', REFUSED],
      ['no file', ['file'], undefined, ABSENT],
      ['a file in a sub-folder', ['file'], 'media/a/b.mp3', REFUSED],
    ],
  ],
  [
    'folder recording',
    folderMediaSchema,
    () => withValue(validMedia(), ['file'], undefined),
    [
      ['no poster', ['posterImageId'], null, { is: null }],
      ['a name over the limit', ['name'], text(2001), REFUSED],
    ],
  ],
  [
    'settings record',
    settingsRecordSchema,
    () => ({ key: 'bts', value: [validStation()] }),
    [
      ['an empty key', ['key'], '', REFUSED],
      ['a key as a number', ['key'], 1, REFUSED],
      ['no value', ['value'], undefined, REFUSED],
      ['a null value', ['value'], null, { is: null }],
      ['another field', ['updatedAt'], 5, ABSENT],
    ],
  ],
])('%s', (_kind, schema, make, cases) => {
  it.each(cases)('%s', (...row) => checkCase(schema, make(), row));
});

it.each([
  [true, { visible: 'all' }],
  [false, { visible: 'none' }],
])('a map with showBts %s and no bts shows %j, without the switch', (showBts, bts) => {
  const map = mapSchema.parse({ ...(withValue(validMap(), ['bts'], undefined) as object), showBts });
  expect(map.bts).toEqual(bts);
  expect(Object.prototype.hasOwnProperty.call(map, 'showBts')).toBe(false);
});

describe('cell-tower stations', () => {
  it.each([
    [5, false],
    [10, true],
    [5000, true],
    [5001, false],
  ])('a radius of %d passes: %s', (radius, passes) => {
    expect(btsStationsSchema.safeParse([{ ...validStation(), radius }]).success).toBe(passes);
  });

  it('refuses a 501st station', () => {
    const stations = list(501, (i) => ({ ...validStation(), id: `s${i}` }));
    expect(btsStationsSchema.safeParse(stations.slice(0, 500)).success).toBe(true);
    expect(btsStationsSchema.safeParse(stations).success).toBe(false);
  });
});

it('keeps a station colour keyed "__proto__" as an own entry', () => {
  const map = JSON.parse(JSON.stringify(validMap()).replace('"s1":"#AABBCC"', '"__proto__":"#AABBCC","constructor":"#000000"'));
  const colors = mapSchema.parse(map).bts?.colors ?? {};
  expect(Object.keys(colors)).toEqual(['__proto__', 'constructor']);
  expect(Object.getPrototypeOf(colors)).toBe(Object.prototype);
  expect(JSON.parse(JSON.stringify(colors))).toEqual(JSON.parse('{"__proto__":"#AABBCC","constructor":"#000000"}'));
});

it('clamps a place point into the loaded basemap table, not the built-in one', () => {
  const table = cloneDefaultBasemaps();
  table.main.world = { minX: 0, maxX: 100, minY: 0, maxY: 100 };
  resetBasemapsForTests(table);
  const place = withValue(validPlace(), ['location', 'point'], point(500, -20));
  expect(placeSchema.parse(place).location?.point).toEqual(point(100, 0));
});

describe('open records', () => {
  const extra = { future: { nested: [1, 'a', null] } };
  it.each<[string, z.ZodType, () => Json, (string | number)[]]>([
    ['a person', personSchema, validPerson, []],
    ['a person relation', personSchema, validPerson, ['relations', 0]],
    ['a place', placeSchema, validPlace, []],
    ['a map', mapSchema, validMap, []],
    ['map station options', mapSchema, validMap, ['bts']],
    ['a map view', mapSchema, validMap, ['view']],
    ['a shape', mapSchema, validMap, ['shapes', 2]],
    ['a station', btsStationsSchema, () => [validStation()], [0]],
    ['a timeline', timelineSchema, validTimeline, []],
    ['a timeline item', timelineSchema, validTimeline, ['events', 0]],
    ['a timeline category', timelineSchema, validTimeline, ['categories', 0]],
    ['a case event', eventSchema, validEvent, []],
    ['a link', linkSchema, validLink, []],
    ['a link endpoint', linkSchema, validLink, ['a']],
    ['an image entry', imageSchema, validImage, []],
    ['a media entry', mediaSchema, validMedia, []],
  ])('keep an unknown field of %s', (_label, schema, make, at) => {
    const input = withValue(make(), [...at, 'future'], extra.future);
    expect(schema.parse(input)).toEqual(input);
  });
});
