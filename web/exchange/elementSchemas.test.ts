import { describe, expect, it } from 'vitest';
import { MAX_TIME, MIN_TIME } from '../model/limits';
import { validElements, withValue, type JsonObject } from './archiveFixtures';
import { boardElementSchema } from './elementSchemas';
import { ABSENT, REFUSED, checkCase, type SchemaCase } from './schemaCases';

function element(kind: string): JsonObject {
  const found = validElements().find((e) => e.kind === kind);
  if (!found) throw new Error(kind);
  return found;
}

const text = (n: number) => 'x'.repeat(n);
const list = <T>(n: number, make: (i: number) => T) => Array.from({ length: n }, (_, i) => make(i));

describe('every element kind', () => {
  it.each(validElements().map((e) => [e.kind, e]))('a valid %s passes unchanged', (_kind, e) => {
    expect(boardElementSchema.parse(e)).toEqual(e);
  });

  it.each([
    ['an unknown kind', { ...element('note'), kind: 'sticker' }],
    ['no kind', { ...element('note'), kind: undefined }],
    ['a list', [element('note')]],
    ['text', 'note'],
  ])('%s is refused', (_label, value) => {
    expect(boardElementSchema.safeParse(value).success).toBe(false);
  });
});

describe('common fields and annotations (on a note)', () => {
  const cases: SchemaCase[] = [
    ['x as text', ['x'], '1', REFUSED],
    ['a missing rotation', ['rotation'], undefined, REFUSED],
    ['text at the limit', ['text'], text(20000), { is: text(20000) }],
    ['text over the limit', ['text'], text(20001), REFUSED],
    ['a missing text', ['text'], undefined, REFUSED],
    ['a missing font', ['font'], undefined, { is: 'courier-prime' }],
    ['an unknown font', ['font'], 'comic-sans', { is: 'courier-prime' }],
    ['a font as a number', ['font'], 3, { is: 'courier-prime' }],
    ['a known text font', ['textFont'], 'caveat-brush', { is: 'caveat-brush' }],
    ['an unknown text font', ['textFont'], 'comic-sans', ABSENT],
    ['eight anchors', ['anchors'], ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'], { is: ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'] }],
    ['nine anchors', ['anchors'], ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w', 'n'], ABSENT],
    ['an unknown anchor', ['anchors'], ['n', 'up'], ABSENT],
    ['anchors as text', ['anchors'], 'n', ABSENT],
    ['16 shown fields', ['shown'], list(16, () => text(24)), { is: list(16, () => text(24)) }],
    ['17 shown fields', ['shown'], list(17, () => 'a'), REFUSED],
    ['a shown field of 25 characters', ['shown'], [text(25)], REFUSED],
    ['a font scale below the range', ['fontScale'], 0.1, { is: 0.7 }],
    ['a font scale above the range', ['fontScale'], 9, { is: 2.5 }],
    ['a font scale inside the range', ['fontScale'], 1.2, { is: 1.2 }],
    ['a font scale as text', ['fontScale'], '1', REFUSED],
    ['showNote as text', ['showNote'], 'yes', REFUSED],
    ['a note over the limit', ['note'], text(20001), REFUSED],
    ['200 mentions', ['mentions'], list(200, (i) => `p${i}`), { is: list(200, (i) => `p${i}`) }],
    ['201 mentions', ['mentions'], list(201, (i) => `p${i}`), REFUSED],
    ['repeated mentions', ['mentions'], ['a', 'b', 'a', 'c', 'b'], { is: ['a', 'b', 'c'] }],
    ['201 repeats of one mention (counted before repeats go)', ['mentions'], list(201, () => 'p'), REFUSED],
    ['50 places', ['places'], list(50, (i) => `pl${i}`), { is: list(50, (i) => `pl${i}`) }],
    ['51 places', ['places'], list(51, (i) => `pl${i}`), REFUSED],
    ['60 distinct times', ['times'], list(60, (i) => i * 1000), { is: list(50, (i) => i * 1000) }],
    ['500 times', ['times'], list(500, (i) => i), { is: list(50, (i) => i) }],
    ['501 times', ['times'], list(501, (i) => i), REFUSED],
    ['times out of range, clamped before repeats go', ['times'], [-1e20, MIN_TIME, 1e20, 5], { is: [MIN_TIME, MAX_TIME, 5] }],
    ['a time as text', ['times'], ['5'], REFUSED],
  ];
  it.each(cases)('%s', (...row) => checkCase(boardElementSchema, element('note'), row));

  it('refuses an infinite time (JSON reads 1e400 as Infinity) instead of clamping it', () => {
    const note = { ...element('note'), times: [JSON.parse('1e400') as number] };
    expect(boardElementSchema.safeParse(note).success).toBe(false);
    const chronicle = { ...element('chronicleCard'), filter: { from: JSON.parse('-1e400') as number } };
    expect(boardElementSchema.safeParse(chronicle).success).toBe(false);
  });
});

describe.each<[string, SchemaCase[]]>([
  [
    'photo',
    [
      ['a stamp of another colour', ['stamp', 'color'], 'green', { is: 'red' }],
      ['a stamp without a colour', ['stamp', 'color'], undefined, { is: 'red' }],
      ['a stamp of 24 characters', ['stamp', 'text'], text(24), { is: text(24) }],
      ['a stamp of 25 characters', ['stamp', 'text'], text(25), REFUSED],
      ['a caption over the limit', ['caption'], text(20001), REFUSED],
      ['an image id as a number', ['imageId'], 5, REFUSED],
    ],
  ],
  [
    'heading',
    [['a size as text', ['size'], '48', REFUSED]],
  ],
  [
    'person',
    [
      ['a display outside its list', ['display'], 'huge', { is: 'basic' }],
      ['a missing display', ['display'], undefined, { is: 'basic' }],
    ],
  ],
  [
    'placeCard',
    [
      ['a full display (person cards only)', ['display'], 'full', { is: 'basic' }],
      ['an unknown media', ['media'], 'video', ABSENT],
      ['a map zoom above the range', ['mapZoom'], 50, { is: 20 }],
      ['a map zoom below the range', ['mapZoom'], -50, { is: -10 }],
      ['a map style of 64 characters', ['mapStyle'], text(64), { is: text(64) }],
      ['a map style of 65 characters', ['mapStyle'], text(65), REFUSED],
    ],
  ],
  [
    'mapWindow',
    [
      ['a zoom above the range', ['view', 'zoom'], 99, { is: 20 }],
      ['a centre without y', ['view', 'center'], { x: 1 }, REFUSED],
    ],
  ],
  [
    'timelineWindow',
    [
      ['a range ending before it starts', ['range'], { start: 5000, end: 1000 }, { is: { start: 5000, end: 65000 } }],
      ['a range longer than 730 days', ['range'], { start: 0, end: 1e12 }, { is: { start: 0, end: 63072000000 } }],
      ['a range past the latest time', ['range'], { start: MAX_TIME, end: MAX_TIME + 1 }, { is: { start: MAX_TIME - 60000, end: MAX_TIME } }],
      ['a range with more keys', ['range', 'zoom'], 3, { is: { start: 0, end: 3600000 }, at: ['range'] }],
    ],
  ],
  [
    'phone',
    [
      ['a number of 2000 characters', ['number'], text(2000), { is: text(2000) }],
      ['a number of 2001 characters', ['number'], text(2001), REFUSED],
      ['a label of 2001 characters', ['label'], text(2001), REFUSED],
    ],
  ],
  [
    'eventCard',
    [['a photo display (person cards only)', ['display'], 'photo', { is: 'basic' }]],
  ],
  [
    'chronicleCard',
    [
      ['a filter time before the earliest time', ['filter', 'from'], -1e20, { is: MIN_TIME }],
      ['a filter place as a number', ['filter', 'placeId'], 1, REFUSED],
      ['a missing includeTimelines', ['includeTimelines'], undefined, REFUSED],
    ],
  ],
  [
    'recording',
    [
      ['a recording file instead of a link', ['url'], undefined, REFUSED],
      ['both a file and a link', ['mediaId'], 'md1', REFUSED],
      ['a link that is no http address', ['url'], 'ftp://example.com/a', REFUSED],
      ['a link of another service', ['url'], 'https://vimeo.com/1', { is: 'https://vimeo.com/1' }],
      ['a link over 2000 characters', ['url'], `https://example.com/${text(1990)}`, REFUSED],
      ['200 moments', ['moments'], list(200, (t) => ({ t, label: '' })), { is: list(200, (t) => ({ t, label: '' })) }],
      ['201 moments', ['moments'], list(201, (t) => ({ t, label: '' })), REFUSED],
      ['a moment at a negative second', ['moments', 0, 't'], -1, REFUSED],
      ['a moment between seconds', ['moments', 0, 't'], 1.5, REFUSED],
      ['a title over the limit', ['title'], text(2001), REFUSED],
    ],
  ],
  [
    'connection',
    [
      ['a width of 8', ['width'], 8, { is: 8 }],
      ['a width of 1', ['width'], 1, { is: 1 }],
      ['a width of 9', ['width'], 9, REFUSED],
      ['a width of 0.5', ['width'], 0.5, REFUSED],
      ['an unknown layer', ['layer'], 'middle', ABSENT],
      ['a known layer', ['layer'], 'translucent', { is: 'translucent' }],
      ['a colour of 33 characters', ['color'], text(33), REFUSED],
      ['a missing label', ['label'], undefined, REFUSED],
      ['an item end as a number', ['fromItem'], 3, REFUSED],
    ],
  ],
])('%s elements', (kind, cases) => {
  it.each(cases)('%s', (...row) => checkCase(boardElementSchema, element(kind), row));
});

it('accepts a recording of a stored file without a link', () => {
  const { url: _url, ...withoutUrl } = element('recording');
  expect(boardElementSchema.safeParse({ ...withoutUrl, mediaId: 'md1' }).success).toBe(true);
});

describe('open records', () => {
  it.each<[string, string, (string | number)[]]>([
    ['a note', 'note', []],
    ['a thread', 'connection', []],
    ['a stamp', 'photo', ['stamp']],
    ['a recording moment', 'recording', ['moments', 0]],
    ['a chronicle filter', 'chronicleCard', ['filter']],
    ['a map window view', 'mapWindow', ['view']],
  ])('keep an unknown field of %s', (_label, kind, at) => {
    const input = withValue(element(kind), [...at, 'future'], { nested: [1, null] });
    expect(boardElementSchema.parse(input)).toEqual(input);
  });

  it('drop an unknown field of a point', () => {
    const input = withValue(element('mapWindow'), ['view', 'center', 'future'], 1);
    expect(boardElementSchema.parse(input)).toEqual(element('mapWindow'));
  });
});
