import { afterEach, describe, expect, it, vi } from 'vitest';
import * as limits from './limits';
import {
  newBoardLink,
  newChronicleCard,
  newConnection,
  newEventCard,
  newHeading,
  newMapWindow,
  newNote,
  newPersonCard,
  newPhoneCard,
  newPhoto,
  newPlaceCard,
  newRecording,
  newTimelineWindow,
} from './elementFactories';
import {
  newBoard,
  newBtsStation,
  newCase,
  newCaseEvent,
  newMap,
  newPerson,
  newPlace,
  newTimeline,
  newTimelineItem,
} from './recordFactories';
import { clampTime, getOwn, newId, personDisplayName } from './recordHelpers';

const P = { x: 10, y: 20 };
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => {
  vi.useRealTimers();
});

describe('limits', () => {
  it.each([
    ['MAX_NAME_LENGTH', 2000],
    ['MAX_TEXT_LENGTH', 20000],
    ['MAX_SHAPES_PER_MAP', 5000],
    ['MAX_POINTS_PER_SHAPE', 5000],
    ['MIN_BTS_RADIUS', 10],
    ['MAX_BTS_RADIUS', 5000],
    ['MIN_STROKE_WIDTH', 0.5],
    ['MAX_STROKE_WIDTH', 64],
    ['MAX_ITEMS_PER_TIMELINE', 5000],
    ['MAX_LINKS_PER_CASE', 20000],
    ['MIN_TIME', -30610310400000],
    ['MAX_TIME', 253402387200000],
    ['MAX_PLACES', 5000],
    ['MIN_SYMBOL_SCALE', 0.5],
    ['MAX_SYMBOL_SCALE', 3],
    ['MAX_EVENTS_PER_CASE', 5000],
    ['MAX_BTS_STATIONS', 500],
    ['MAX_RELATIONS', 200],
    ['MAX_PHONES', 20],
    ['MAX_PERSONS_PER_EVENT', 200],
    ['MAX_MENTIONS', 200],
    ['MAX_ANNOTATION_PLACES', 50],
    ['MAX_TIMES_KEPT', 50],
    ['MAX_TIMELINE_CATEGORIES', 50],
    ['MAX_RECORDING_MOMENTS', 200],
    ['MAX_STAMP_TEXT', 24],
    ['MIN_FONT_SCALE', 0.7],
    ['MAX_FONT_SCALE', 2.5],
    ['MIN_TIMELINE_SPAN_MS', 60000],
    ['MAX_TIMELINE_SPAN_MS', 63072000000],
  ])('%s is %d', (name, value) => {
    expect((limits as Record<string, number>)[name]).toBe(value);
  });

  it('places the time bounds one day outside the years 1000 and 10000', () => {
    expect(limits.MIN_TIME).toBe(Date.UTC(1000, 0, 1) - 86400000);
    expect(limits.MAX_TIME).toBe(Date.UTC(10000, 0, 1) + 86400000);
  });
});

describe('element factories', () => {
  it.each([
    ['note', () => newNote(P, 'caveat'), { kind: 'note', width: 220, height: 160, text: '', color: '#fff6a8', font: 'caveat' }],
    ['heading', () => newHeading(P, 'patrick-hand'), { kind: 'heading', width: 400, height: 70, text: 'NAGŁÓWEK', size: 48, font: 'patrick-hand' }],
    ['photo', () => newPhoto(P, 'img', 640, 480), { kind: 'photo', width: 320, height: 240, imageId: 'img', caption: '' }],
    ['tall photo', () => newPhoto(P, 'img', 100, 400), { kind: 'photo', width: 80, height: 320 }],
    ['boardLink', () => newBoardLink(P, 'b1'), { kind: 'boardLink', width: 260, height: 150, boardId: 'b1' }],
    ['person', () => newPersonCard(P, 'p1'), { kind: 'person', width: 240, height: 300, display: 'basic', personId: 'p1' }],
    ['person photo', () => newPersonCard(P, 'p1', 'photo'), { width: 200, height: 240, display: 'photo' }],
    ['person full', () => newPersonCard(P, 'p1', 'full'), { width: 320, height: 420, display: 'full' }],
    ['placeCard', () => newPlaceCard(P, 'pl'), { kind: 'placeCard', width: 260, height: 200, display: 'basic', placeId: 'pl' }],
    ['placeCard photo', () => newPlaceCard(P, 'pl', 'photo'), { width: 200, height: 220, display: 'photo' }],
    ['mapWindow', () => newMapWindow(P, 'm', { center: { x: 1, y: 2 }, zoom: 3 }), { kind: 'mapWindow', width: 480, height: 360, mapId: 'm', view: { center: { x: 1, y: 2 }, zoom: 3 } }],
    ['timelineWindow', () => newTimelineWindow(P, 't', { start: 1, end: 2 }), { kind: 'timelineWindow', width: 560, height: 220, timelineId: 't', range: { start: 1, end: 2 } }],
    ['phone', () => newPhoneCard(P), { kind: 'phone', width: 220, height: 130, number: '' }],
    ['phone with label', () => newPhoneCard(P, '555', 'Dom'), { number: '555', label: 'Dom' }],
    ['eventCard', () => newEventCard(P, 'e'), { kind: 'eventCard', width: 260, height: 190, display: 'basic', eventId: 'e' }],
    ['eventCard full', () => newEventCard(P, 'e', 'full'), { width: 300, height: 260, display: 'full' }],
    ['chronicleCard', () => newChronicleCard(P), { kind: 'chronicleCard', width: 320, height: 360, title: 'Kronika', filter: {}, includeTimelines: false }],
    ['video recording', () => newRecording(P, { mediaId: 'md', kind: 'video', title: 'a.mp4' }), { kind: 'recording', width: 320, height: 240, mediaId: 'md', title: 'a.mp4', moments: [] }],
    ['audio recording', () => newRecording(P, { mediaId: 'md', kind: 'audio', title: 'a.mp3' }), { width: 320, height: 120, mediaId: 'md' }],
    ['link recording', () => newRecording(P, { url: 'https://youtu.be/x', title: 'YouTube x' }), { width: 320, height: 120, url: 'https://youtu.be/x' }],
  ])('%s has its defaults', (_name, make, expected) => {
    const element = make();
    expect(element).toMatchObject({ ...expected, x: 10, y: 20, rotation: 0, z: 0 });
    expect(element.id).toMatch(UUID);
  });

  it('leaves out optional fields that were not given', () => {
    expect('label' in newPhoneCard(P, '1', '')).toBe(false);
    expect('width' in newConnection('a', 'b')).toBe(false);
    expect('url' in newRecording(P, { mediaId: 'm', kind: 'audio', title: '' })).toBe(false);
    expect('mediaId' in newRecording(P, { url: 'https://x.y', title: '' })).toBe(false);
    expect(newConnection('a', 'b')).toMatchObject({ kind: 'connection', z: 0, fromId: 'a', toId: 'b', color: '#c0392b', label: '' });
    expect(newConnection('a', 'b', '#000', 3).width).toBe(3);
  });
});

describe('record factories', () => {
  it.each([
    ['case', () => newCase('Sprawa'), { name: 'Sprawa', description: '' }],
    ['board', () => newBoard('c1', 'Tablica'), { caseId: 'c1', name: 'Tablica', parentBoardId: null, elements: [], viewport: { x: 0, y: 0, scale: 1 } }],
    ['person', () => newPerson(), { firstName: '', lastName: '', family: '', nationality: '', photoImageId: null, relations: [], notes: '' }],
    ['place', () => newPlace(), { name: '', category: 'inne', description: '', notes: '', photoImageId: null, location: null }],
    ['map', () => newMap('c1'), { caseId: 'c1', name: 'Mapa', basemap: 'main', style: '', bts: { visible: 'none' }, showPlaces: true, placeIds: [], shapes: [], view: { center: { x: 250, y: 2000 }, zoom: 0 } }],
    ['case event', () => newCaseEvent('c1'), { caseId: 'c1', title: '', start: null, end: null, placeId: null, personIds: [], description: '', notes: '', photoImageId: null }],
    ['timeline', () => newTimeline('c1'), { caseId: 'c1', name: 'Oś czasu', events: [] }],
  ])('%s has its defaults and one clock reading', (_name, make, expected) => {
    const record = make() as unknown as Record<string, unknown>;
    expect(record).toMatchObject(expected);
    expect(record.id).toMatch(UUID);
    expect(record.createdAt).toBe(record.updatedAt);
  });

  it('leaves the optional case fields absent', () => {
    const record = newCase('x');
    expect('status' in record).toBe(false);
    expect('priority' in record).toBe(false);
    expect('phones' in newPerson()).toBe(false);
    expect('icon' in newPlace()).toBe(false);
  });

  it('applies a person patch over the defaults', () => {
    const person = newPerson({ firstName: 'Jan' });
    expect(person).toMatchObject({ firstName: 'Jan', lastName: '', relations: [] });
    expect(newPerson({ id: 'own' }).id).toBe('own');
  });

  it('gives every timeline a fresh copy of the default categories', () => {
    const a = newTimeline('c');
    const b = newTimeline('c');
    expect(a.categories.map((c) => `${c.name} ${c.color}`)).toEqual([
      'Telefon #4aa3ff',
      'Pościg #f39c12',
      'Strzały #e74c3c',
      'Spotkanie #2ecc71',
      'Inne #95a5a6',
    ]);
    expect(a.categories[0]).not.toBe(b.categories[0]);
  });

  it.each([
    ['on a full hour', Date.UTC(2026, 0, 5, 10), Date.UTC(2026, 0, 5, 10)],
    ['one millisecond later', Date.UTC(2026, 0, 5, 10) + 1, Date.UTC(2026, 0, 5, 11)],
  ])('ends a new timeline view at the next full hour %s', (_name, now, end) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(now);
    expect(newTimeline('c').view).toEqual({ start: end - 86400000, end });
  });

  it('makes items and stations with their defaults', () => {
    expect(newTimelineItem(5, 'Inne')).toMatchObject({ start: 5, end: null, title: 'Wydarzenie', description: '', category: 'Inne', color: '#95a5a6', imageId: null });
    expect(newBtsStation({ x: 1, y: 2 })).toMatchObject({ name: 'BTS', radius: 400, color: '#4aa3ff', center: { x: 1, y: 2 } });
  });
});

describe('helpers', () => {
  it('makes distinct version-4 ids', () => {
    const ids = new Set(Array.from({ length: 50 }, newId));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(id).toMatch(UUID);
  });

  it.each([
    ['', 'Kowalski ', 'Kowalski'],
    [' Jan ', '', 'Jan'],
    ['Jan', 'Kowalski', 'Jan Kowalski'],
    ['  ', ' ', 'Bez nazwy'],
  ])('names %j %j as %j', (firstName, lastName, expected) => {
    expect(personDisplayName({ firstName, lastName })).toBe(expected);
  });

  it('finds only own records', () => {
    const records = { a: 1 };
    expect(getOwn(records, 'a')).toBe(1);
    expect(getOwn(records, 'b')).toBeUndefined();
    expect(getOwn(records, 'constructor')).toBeUndefined();
    expect(getOwn(records, 'toString')).toBeUndefined();
    expect(getOwn(records, '__proto__')).toBeUndefined();
    expect(getOwn(records, null)).toBeUndefined();
    expect(getOwn(records, undefined)).toBeUndefined();
  });

  it('clamps times into the stored range', () => {
    expect(clampTime(-1e20)).toBe(limits.MIN_TIME);
    expect(clampTime(1e20)).toBe(limits.MAX_TIME);
    expect(clampTime(0)).toBe(0);
  });
});
