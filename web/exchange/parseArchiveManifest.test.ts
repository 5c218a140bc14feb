import { describe, expect, it } from 'vitest';
import { validEvent, validManifest, validPerson, validPlace, withValue, type Json } from './archiveFixtures';
import {
  DAMAGED_ARCHIVE_MESSAGE,
  ImportError,
  NEWER_VERSION_MESSAGE,
  NOT_AN_ARCHIVE_MESSAGE,
} from './importError';
import { parseArchiveManifest } from './parseArchiveManifest';

function failure(value: unknown): ImportError {
  try {
    parseArchiveManifest(value);
  } catch (error) {
    expect(error).toBeInstanceOf(ImportError);
    expect((error as Error).name).toBe('ImportError');
    return error as ImportError;
  }
  throw new Error('the manifest was accepted');
}

const brokenNote = (m: Json) => withValue(m, ['data', 'boards', 0, 'elements', 0, 'text'], undefined);

describe('the header and the version rule', () => {
  it('reads a valid manifest', () => {
    const manifest = parseArchiveManifest(validManifest());
    expect(manifest.data.cases[0].id).toBe('c1');
    expect(manifest.data.boards[0].elements).toHaveLength(13);
  });

  it('reads a valid manifest of version 2 unchanged', () => {
    expect(parseArchiveManifest(withValue(validManifest(), ['version'], 2)).version).toBe(2);
  });

  it.each([
    ['version 2 with a broken record', brokenNote(withValue(validManifest(), ['version'], 2)), NEWER_VERSION_MESSAGE],
    ['version 1 with a broken record', brokenNote(validManifest()), DAMAGED_ARCHIVE_MESSAGE],
    ['version 1.5', withValue(validManifest(), ['version'], 1.5), NEWER_VERSION_MESSAGE],
    ['version 0', withValue(validManifest(), ['version'], 0), DAMAGED_ARCHIVE_MESSAGE],
    ['version as text', withValue(validManifest(), ['version'], '2'), DAMAGED_ARCHIVE_MESSAGE],
    ['another format', withValue(validManifest(), ['format'], 'other'), NOT_AN_ARCHIVE_MESSAGE],
    ['no format', withValue(validManifest(), ['format'], undefined), NOT_AN_ARCHIVE_MESSAGE],
    ['a list', [validManifest()], NOT_AN_ARCHIVE_MESSAGE],
    ['null', null, NOT_AN_ARCHIVE_MESSAGE],
    ['text', 'quovrant', NOT_AN_ARCHIVE_MESSAGE],
    ['an unknown scope', withValue(validManifest(), ['scope'], 'map'), DAMAGED_ARCHIVE_MESSAGE],
    ['no cases', withValue(validManifest(), ['data', 'cases'], undefined), DAMAGED_ARCHIVE_MESSAGE],
    ['no boards', withValue(validManifest(), ['data', 'boards'], undefined), DAMAGED_ARCHIVE_MESSAGE],
    ['no images', withValue(validManifest(), ['data', 'images'], undefined), DAMAGED_ARCHIVE_MESSAGE],
    ['no data', withValue(validManifest(), ['data'], undefined), DAMAGED_ARCHIVE_MESSAGE],
  ])('%s gives its message', (_label, value, message) => {
    expect(failure(value).message).toBe(message);
  });

  it('refuses a time written 1e400 instead of clamping it', () => {
    const text = JSON.stringify(validManifest()).replace('"start":1000,"end":2000,"placeId"', '"start":1e400,"end":2000,"placeId"');
    expect(text).toContain('1e400');
    expect(failure(JSON.parse(text)).message).toBe(DAMAGED_ARCHIVE_MESSAGE);
  });

  it('defaults the optional lists and leaves the stations out when absent', () => {
    let m: Json = validManifest();
    for (const key of ['persons', 'maps', 'timelines', 'links', 'places', 'events', 'media', 'btsStations']) {
      m = withValue(m, ['data', key], undefined);
    }
    const { data } = parseArchiveManifest(m);
    expect([data.persons, data.maps, data.timelines, data.links, data.places, data.events, data.media]).toEqual([[], [], [], [], [], [], []]);
    expect(Object.prototype.hasOwnProperty.call(data, 'btsStations')).toBe(false);
  });

  it('returns the records normalised and converted', () => {
    let m: Json = withValue(validManifest(), ['data', 'maps', 0, 'bts'], undefined);
    m = withValue(m, ['data', 'maps', 0, 'showBts'], true);
    m = withValue(m, ['data', 'events', 0, 'end'], 1000);
    m = withValue(m, ['data', 'boards', 0, 'elements', 0, 'font'], 'comic-sans');
    const { data } = parseArchiveManifest(m);
    expect(data.maps[0].bts).toEqual({ visible: 'all' });
    expect(data.events[0].end).toBeNull();
    expect(data.boards[0].elements[0]).toMatchObject({ font: 'courier-prime' });
  });
});

describe('per-case and total limits', () => {
  const events = (n: number, caseId: (i: number) => string) =>
    Array.from({ length: n }, (_, i) => ({ ...validEvent(), id: `ev${i}`, caseId: caseId(i) }));

  it.each([
    ['5000 events of one case', true, events(5000, () => 'c1')],
    ['5001 events of one case', false, events(5001, () => 'c1')],
    ['5001 events of two cases', true, events(5001, (i) => (i % 2 === 0 ? 'c1' : 'c2'))],
  ])('%s pass: %s', (_label, passes, list) => {
    const m = withValue(validManifest(), ['data', 'events'], list as Json);
    if (passes) expect(parseArchiveManifest(m).data.events).toHaveLength(list.length);
    else expect(failure(m).message).toBe(DAMAGED_ARCHIVE_MESSAGE);
  });

  it('refuses 20001 links of one case and passes 20000', () => {
    const link = (validManifest().data as { links: Json[] }).links[0] as object;
    const links = Array.from({ length: 20001 }, (_, i) => ({ ...link, id: `l${i}` }));
    expect(parseArchiveManifest(withValue(validManifest(), ['data', 'links'], links.slice(0, 20000))).data.links).toHaveLength(20000);
    expect(failure(withValue(validManifest(), ['data', 'links'], links)).message).toBe(DAMAGED_ARCHIVE_MESSAGE);
  });

  it('refuses 5001 places', () => {
    const places = Array.from({ length: 5001 }, (_, i) => ({ ...validPlace(), id: `pl${i}` }));
    expect(failure(withValue(validManifest(), ['data', 'places'], places)).message).toBe(DAMAGED_ARCHIVE_MESSAGE);
  });
});

describe('ids', () => {
  const at = (path: (string | number)[], id: string) => (m: Json) => withValue(m, [...path, 'id'], id);
  const caseId = (id: string) => at(['data', 'cases', 0], id);
  const boardId = (id: string) => at(['data', 'boards', 0], id);
  const imageId = (id: string) => at(['data', 'images', 0], id);
  const elementId = (id: string) => at(['data', 'boards', 0, 'elements', 1], id);
  const personId = (id: string) => at(['data', 'persons', 0], id);
  const mapId = (id: string) => at(['data', 'maps', 0], id);
  const shapeId = (id: string) => at(['data', 'maps', 0, 'shapes', 0], id);
  const stationId = (id: string) => at(['data', 'btsStations', 0], id);
  const timelineId = (id: string) => at(['data', 'timelines', 0], id);
  const itemId = (id: string) => at(['data', 'timelines', 0, 'events', 0], id);
  const linkId = (id: string) => at(['data', 'links', 0], id);
  const placeId = (id: string) => at(['data', 'places', 0], id);
  const eventId = (id: string) => at(['data', 'events', 0], id);
  const mediaId = (id: string) => at(['data', 'media', 0], id);
  const secondPerson = (id: string) => (m: Json) =>
    withValue(m, ['data', 'persons', 1], { ...validPerson(), id });

  type Edit = (m: Json) => Json;
  const sharing = (...edits: Edit[]): Json => edits.reduce((m, edit) => edit(m), validManifest() as Json);

  it.each<[string, Json]>([
    ['a case and a board', sharing(caseId('x'), boardId('x'))],
    ['a case and an image', sharing(caseId('x'), imageId('x'))],
    ['a board and an element', sharing(boardId('x'), elementId('x'))],
    ['the ids "__proto__", "constructor" and "toString"', sharing(caseId('__proto__'), personId('constructor'), placeId('toString'), eventId('hasOwnProperty'))],
  ])('accepts %s', (_label, m) => {
    expect(() => parseArchiveManifest(m)).not.toThrow();
  });

  it.each<[string, Json]>([
    ['a person and a place', sharing(personId('x'), placeId('x'))],
    ['a person and a case', sharing(personId('x'), caseId('x'))],
    ['two persons', sharing(secondPerson('p1'))],
    ['two elements of one board', sharing(elementId('e-note'))],
    ['a map and a station (one group)', sharing(mapId('x'), stationId('x'))],
    ['a shape and an element', sharing(shapeId('x'), elementId('x'))],
    ['a timeline item and a link (one group)', sharing(itemId('x'), linkId('x'))],
    ['a timeline and a map', sharing(timelineId('x'), mapId('x'))],
    ['a place and a link', sharing(placeId('x'), linkId('x'))],
    ['an event and a place', sharing(eventId('x'), placeId('x'))],
    ['a recording and an event', sharing(mediaId('x'), eventId('x'))],
    ['a recording and an image', sharing(mediaId('x'), imageId('x'))],
    ['two persons named "constructor"', sharing(personId('constructor'), secondPerson('constructor'))],
  ])('refuses %s sharing an id', (_label, m) => {
    expect(failure(m).message).toBe(DAMAGED_ARCHIVE_MESSAGE);
  });

  it('keeps a station colour keyed "__proto__"', () => {
    const text = JSON.stringify(validManifest()).replace('"s1":"#AABBCC"', '"__proto__":"#AABBCC"');
    const colors = parseArchiveManifest(JSON.parse(text)).data.maps[0].bts?.colors ?? {};
    expect(Object.keys(colors)).toEqual(['__proto__']);
    expect(Object.getOwnPropertyDescriptor(colors, '__proto__')?.value).toBe('#AABBCC');
  });
});
