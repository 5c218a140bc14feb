import { describe, expect, it } from 'vitest';
import { validEvent, validLink, validPerson, type JsonObject } from './archiveFixtures';
import { dedupeIds, duplicateEventIds } from './dedupeIds';
import { allIds, archiveData, elementOf } from './remapFixtures';
import { remapIds } from './remapIds';

const NONE = new Set<string>();
const stored = (record: JsonObject, fields: JsonObject = {}) => ({ ...record, ...fields }) as JsonObject & { id: string };
const storedEvent = (fields: JsonObject = {}) => stored(validEvent(), fields);
const EL = ['boards', 0, 'elements'] as const;
// Positions of the fixture board's elements.
const NOTE = 0;
const PERSON = 4;
const MAP_WINDOW = 6;
const RECORDING = 11;
const CONNECTION = 12;

describe('remapIds into an empty database', () => {
  it('keeps every id and still cuts references to records outside the archive', () => {
    const data = archiveData(
      [[...EL, PERSON, 'personId'], 'p-out'],
      [[...EL, RECORDING, 'eventId'], 'ev-out'],
      [[...EL, 10, 'filter', 'personId'], 'p-out'],
    );
    const result = remapIds(data, NONE, NONE);
    expect(allIds(result)).toEqual(allIds(data));
    expect(result.cases[0].id).toBe('c1');
    expect(result.persons[0].relations).toEqual([]);
    const card = elementOf(result, 'person');
    expect(card.personId).not.toBe('p-out');
    expect(allIds(result).has(card.personId)).toBe(false);
    expect(elementOf(result, 'recording')).not.toHaveProperty('eventId');
    expect(elementOf(result, 'chronicleCard').filter).toEqual({ from: 0 });
  });
});

describe('remapIds over stored ids', () => {
  it('renews a case id equal to a stored board id, and every case reference follows', () => {
    const result = remapIds(archiveData(), new Set(['c1']), NONE);
    const caseId = result.cases[0].id;
    expect(caseId).not.toBe('c1');
    for (const record of [result.boards[0], result.maps[0], result.timelines[0], result.events[0], result.links[0], result.media[0], result.images[0]]) {
      expect(record.caseId).toBe(caseId);
    }
    expect(result.persons[0].id).toBe('p1');
  });

  it.each(['__proto__', 'constructor', 'toString'])('renews the id %s like any other', (id) => {
    const data = archiveData(
      [['persons', 0, 'id'], id],
      [[...EL, PERSON, 'personId'], id],
      [['events', 0, 'personIds'], [id]],
    );
    const result = remapIds(data, new Set([id, 'hasOwnProperty']), NONE);
    const newId = result.persons[0].id;
    expect(newId).not.toBe(id);
    expect(elementOf(result, 'person').personId).toBe(newId);
    expect(result.events[0].personIds).toEqual([newId]);
  });

  it('renews a map shape and a station, and the map settings and links follow', () => {
    const result = remapIds(archiveData(), new Set(['sh-marker', 's1', 'e-note']), NONE);
    const station = result.btsStations?.[0].id ?? '';
    expect(station).not.toBe('s1');
    expect(result.maps[0].bts).toEqual({ visible: [station], colors: { [station]: '#AABBCC' } });
    const shape = result.maps[0].shapes.find((s) => s.kind === 'marker')?.id;
    const note = result.boards[0].elements[NOTE].id;
    expect(result.links[0].a.itemId).toBe(note);
    expect(result.links[0].b.itemId).toBe(shape);
    expect(elementOf(result, 'connection').fromId).toBe(note);
  });

  it('renames the entry files after the new ids and keeps their extensions', () => {
    const data = archiveData([['images', 0, 'file'], 'images/img1.old.JPG'], [['media', 0, 'file'], 'media/bez-kropki']);
    const result = remapIds(data, new Set(['img1', 'md1']), NONE);
    expect(result.images[0].file).toBe(`images/${result.images[0].id}.JPG`);
    expect(result.media[0].file).toBe(`media/${result.media[0].id}`);
    expect(elementOf(result, 'photo').imageId).toBe(result.images[0].id);
  });

  it('leaves out the links across cases, from an item to itself, and a second link between one pair', () => {
    const data = archiveData(
      [['cases', 1], { id: 'c2', name: 'Druga', description: '', createdAt: 1, updatedAt: 2 }],
      [['maps', 0, 'caseId'], 'c2'],
      [['links', 1], { ...validLink(), id: 'l2', b: validLink().a }],
      [['links', 2], { ...validLink(), id: 'l3', a: { type: 'boardElement', docId: 'b1', itemId: 'e-note' }, b: { type: 'boardElement', docId: 'b1', itemId: 'e-photo' } }],
      [['links', 3], { ...validLink(), id: 'l4', a: { type: 'boardElement', docId: 'b1', itemId: 'e-photo' }, b: { type: 'boardElement', docId: 'b1', itemId: 'e-note' } }],
    );
    expect(remapIds(data, NONE, NONE).links.map((link) => link.id)).toEqual(['l3']);
  });
});

describe('the thread item rule', () => {
  const thread = (toId: string, toItem: string) =>
    archiveData([[...EL, CONNECTION, 'toId'], toId], [[...EL, CONNECTION, 'toItem'], toItem]);

  it.each([
    ['a shape of the window map, mapped', 'e-mapWindow', 'sh-line', (item: string, d: ReturnType<typeof remapIds>) => item === d.maps[0].shapes[1].id && item !== 'sh-line'],
    ['a place of the archive, mapped', 'e-mapWindow', 'place:pl1', (item: string, d: ReturnType<typeof remapIds>) => item === `place:${d.places[0].id}` && item !== 'place:pl1'],
    ['a place outside the archive, fresh', 'e-mapWindow', 'place:pl-out', (item: string) => item.startsWith('place:') && item !== 'place:pl-out'],
    ['no shape of the map, fresh', 'e-mapWindow', 'i1', (item: string, d: ReturnType<typeof remapIds>) => !allIds(d).has(item) && item !== 'i1'],
    ['an item of the window timeline, mapped', 'e-timelineWindow', 'i1', (item: string, d: ReturnType<typeof remapIds>) => item === d.timelines[0].events[0].id && item !== 'i1'],
    ['no item of the timeline, fresh', 'e-timelineWindow', 'sh-line', (item: string, d: ReturnType<typeof remapIds>) => !allIds(d).has(item) && item !== 'sh-line'],
  ])('points an end on %s', (_name, toId, toItem, holds) => {
    const result = remapIds(thread(toId, toItem), new Set(['sh-line', 'pl1', 'i1']), NONE);
    const connection = elementOf(result, 'connection');
    expect(holds(connection.toItem ?? '', result)).toBe(true);
  });

  it('drops the item of an end on a map window whose map is not in the archive, keeping the ends', () => {
    const data = archiveData(
      [[...EL, MAP_WINDOW, 'mapId'], 'm-out'],
      [[...EL, CONNECTION, 'toId'], 'e-mapWindow'],
      [[...EL, CONNECTION, 'toItem'], 'sh-line'],
    );
    const connection = elementOf(remapIds(data, NONE, NONE), 'connection');
    expect(connection).not.toHaveProperty('toItem');
    expect([connection.fromId, connection.toId]).toEqual(['e-note', 'e-mapWindow']);
  });

  it('drops the item of an end on a card that is no window', () => {
    const connection = elementOf(remapIds(thread('e-photo', 'sh-line'), NONE, NONE), 'connection');
    expect(connection).not.toHaveProperty('toItem');
  });
});

describe('duplicates', () => {
  it('keeps a person identical but for its times, and the archive points at the stored one', () => {
    const data = archiveData();
    const person = stored(validPerson(), { createdAt: 50, updatedAt: 60 });
    const keep = dedupeIds(data, [person], [], new Set());
    expect(keep).toEqual(new Set(['p1']));
    const result = remapIds(data, new Set(['p1', 'c1']), keep);
    expect(elementOf(result, 'person').personId).toBe('p1');
    expect(result.events[0].personIds).toEqual(['p1']);
  });

  it('imports a person whose notes differ as a new person, and the references follow it', () => {
    const data = archiveData();
    const keep = dedupeIds(data, [stored(validPerson(), { notes: 'inne' })], [], new Set());
    expect(keep.size).toBe(0);
    const result = remapIds(data, new Set(['p1']), keep);
    const person = result.persons[0].id;
    expect(person).not.toBe('p1');
    expect(elementOf(result, 'person').personId).toBe(person);
    expect(elementOf(result, 'note').mentions).toEqual([person]);
    expect(elementOf(result, 'chronicleCard').filter.personId).toBe(person);
    expect(result.events[0].personIds).toEqual([person]);
  });

  it('imports again a photo that a duplicate person and a photo card share', () => {
    const data = archiveData([['persons', 0, 'photoImageId'], 'img1'], [['images', 0, 'caseId'], null]);
    const keep = dedupeIds(data, [stored(validPerson(), { photoImageId: 'img1' })], [], new Set(['img1']));
    expect(keep).toEqual(new Set(['p1']));
    const result = remapIds(data, new Set(['p1', 'img1']), keep);
    const copy = result.images[0].id;
    expect(copy).not.toBe('img1');
    expect(elementOf(result, 'photo').imageId).toBe(copy);
  });

  it('keeps an image that only duplicate persons and places use', () => {
    const data = archiveData(
      [['persons', 0, 'photoImageId'], 'img1'],
      [['images', 0, 'caseId'], null],
      [[...EL, 2, 'imageId'], 'img-other'],
    );
    expect(dedupeIds(data, [stored(validPerson(), { photoImageId: 'img1' })], [], new Set(['img1']))).toEqual(new Set(['p1', 'img1']));
    expect(dedupeIds(data, [stored(validPerson(), { photoImageId: 'img1' })], [], new Set())).toEqual(new Set(['p1']));
  });

  describe('a board archive going into an existing case', () => {
    const registry = (data: ReturnType<typeof archiveData>) => ({
      persons: new Set(data.persons.map((p) => p.id)),
      places: new Set(data.places.map((p) => p.id)),
      images: new Set(data.images.map((i) => i.id)),
    });

    it('points an event card at the identical stored event, and at a new event when it changed', () => {
      const data = archiveData();
      const keep = dedupeIds(data, [stored(validPerson())], [data.places[0]], new Set());
      expect(keep).toEqual(new Set(['p1', 'pl1']));
      const same = duplicateEventIds(data.events, [storedEvent({ updatedAt: 99 })], keep, registry(data));
      expect(same).toEqual(new Set(['ev1']));
      const existing = new Set(['p1', 'pl1', 'ev1']);
      expect(elementOf(remapIds(data, existing, new Set([...keep, ...same])), 'eventCard').eventId).toBe('ev1');

      const changed = duplicateEventIds(data.events, [storedEvent({ title: 'Inne' })], keep, registry(data));
      expect(changed.size).toBe(0);
      const result = remapIds(data, existing, keep);
      expect(result.events[0].id).not.toBe('ev1');
      expect(elementOf(result, 'eventCard').eventId).toBe(result.events[0].id);
    });

    it('compares the event after cutting the persons the archive lacks', () => {
      const data = archiveData([['events', 0, 'personIds'], ['p1', 'p-out']]);
      const keep = new Set(['p1', 'pl1']);
      expect(duplicateEventIds(data.events, [storedEvent()], keep, registry(data))).toEqual(new Set(['ev1']));
      expect(duplicateEventIds(data.events, [storedEvent()], new Set(['pl1']), registry(data)).size).toBe(0);
    });
  });
});
