import { describe, expect, it } from 'vitest';
import { polishPlural, quoteForLog, changedKeys } from './activityText';
import { describeBoardChange, describeMapChange, describeTimelineChange } from './activityDocuments';
import {
  describeBtsChange,
  describeCaseChange,
  describeCaseEventChange,
  describeImport,
  describePersonDeleted,
  describePlaceAdded,
  describePlaceChange,
  describePlaceDeleted,
} from './activityRecords';
import type { ActivityNameResolvers } from './activityTypes';
import type { Board, BoardElement } from './boardRecords';
import type { MapDocument, MapShape, Timeline } from './registryRecords';
import { newBoard, newBtsStation, newCase, newCaseEvent, newMap, newPlace, newTimeline, newTimelineItem } from './recordFactories';
import { newConnection, newNote, newPersonCard, newPhoto } from './elementFactories';
import { personDisplayName } from './recordHelpers';

const names: ActivityNameResolvers = {
  board: () => undefined,
  map: () => undefined,
  timeline: () => undefined,
  person: (id) => (id === 'anna' ? 'Anna Nowak' : undefined),
  place: (id) => ({ bar: 'Bar Vanilla', dok: 'Doki' })[id],
  event: () => undefined,
};

describe('text helpers', () => {
  it.each([
    [1, '1 element'],
    [2, '2 elementy'],
    [5, '5 elementów'],
    [12, '12 elementów'],
    [22, '22 elementy'],
    [112, '112 elementów'],
    [0, '0 elementów'],
    [21, '21 elementów'],
    [104, '104 elementy'],
  ])('polishPlural(%i)', (n, expected) => {
    expect(polishPlural(n, 'element', 'elementy', 'elementów')).toBe(expected);
  });

  it.each([
    ['  dwa\n\tsłowa  ', '„dwa słowa”'],
    [' \n ', ''],
    [undefined, ''],
    ['a'.repeat(40), `„${'a'.repeat(40)}”`],
    ['b'.repeat(50), `„${'b'.repeat(39)}…”`],
  ])('quoteForLog(%j)', (text, expected) => {
    expect(quoteForLog(text)).toBe(expected);
  });

  it('changedKeys compares objects by JSON text and sees keys present on one side only', () => {
    expect(changedKeys({ a: 1, b: { x: 1 }, c: [1] }, { a: 1, b: { x: 1 }, c: [2], d: undefined, e: 0 }).sort()).toEqual(['c', 'e']);
  });
});

function board(elements: BoardElement[]): Board {
  return { ...newBoard('case-1', 'Tablica'), id: 'B', elements };
}
const note = (id: string, text: string) => ({ ...newNote({ x: 0, y: 0 }, 'courier-prime'), id, text });
const person = { ...newPersonCard({ x: 300, y: 0 }, 'anna'), id: 'P' };
const photo = { ...newPhoto({ x: 0, y: 400 }, 'img', 100, 100), id: 'F', caption: 'Auto' };
const thread = { ...newConnection('N', 'P'), id: 'T' };

describe('describeBoardChange', () => {
  const n = note('N', '');
  const base = [n, person, photo];
  const cases: { name: string; before: BoardElement[]; after: BoardElement[]; label: string | null; key?: string }[] = [
    { name: 'same list', before: base, after: base, label: null },
    { name: 'one note added', before: [], after: [note('N', 'Świadek')], label: 'Dodano notatkę „Świadek”', key: 'el:N' },
    { name: 'thread added', before: base, after: [...base, thread], label: 'Połączono nitką: notatka ↔ Anna Nowak', key: 'el:T' },
    { name: 'several added', before: [], after: base, label: 'Dodano 3 elementy' },
    { name: 'thread removed, one end missing', before: [n, thread], after: [n], label: 'Usunięto nitkę: notatka ↔ element' },
    { name: 'card removed', before: base, after: [n, photo], label: 'Usunięto kartę osoby „Anna Nowak”' },
    { name: 'empty note removed', before: base, after: [person, photo], label: 'Usunięto notatkę' },
    { name: 'caption changed', before: base, after: [n, person, { ...photo, caption: 'Van' }], label: 'Zmieniono podpis zdjęcia „Van”', key: 'text:F' },
    {
      name: 'moved',
      before: base,
      after: [n, { ...person, x: 10, y: 20, mentions: ['x'] }, photo],
      label: 'Przesunięto kartę osoby „Anna Nowak”',
      key: 'moved:B',
    },
    { name: 'resized', before: base, after: [n, person, { ...photo, width: 10 }], label: 'Zmieniono rozmiar zdjęcia „Auto”', key: 'resized:B' },
    {
      name: 'several resized',
      before: base,
      after: [n, { ...person, rotation: 5 }, { ...photo, width: 10 }],
      label: 'Zmieniono rozmiar 2 elementów',
      key: 'resized:B',
    },
    {
      name: 'other change is keyed by its element',
      before: base,
      after: [n, { ...person, display: 'full' }, photo],
      label: 'Zmieniono kartę osoby „Anna Nowak”',
      key: 'other:P',
    },
    {
      name: 'other change of several elements is keyed by their set',
      before: base,
      after: [n, { ...photo, imageId: 'img2' }, { ...person, display: 'full' }],
      label: 'Zmieniono 2 elementy',
      key: 'other:["F","P"]',
    },
    {
      name: 'text beats a move in the same change',
      before: base,
      after: [note('N', 'Nowy'), { ...person, x: 9 }, photo],
      label: 'Zmieniono tekst notatki „Nowy”',
      key: 'text:N',
    },
    { name: 'only ignored fields', before: base, after: [n, { ...person, places: ['bar'] }, photo], label: null },
  ];

  it.each(cases)('$name', ({ before, after, label, key }) => {
    const entry = describeBoardChange(board(before), board(after), names);
    expect(entry?.label ?? null).toBe(label);
    if (label) expect(entry).toMatchObject({ doc: { kind: 'board', id: 'B' }, caseId: 'case-1' });
    expect(entry?.key).toBe(key);
  });

  it('a typed note folds into its added entry with the quoted text', () => {
    const entry = describeBoardChange(board([note('N', '')]), board([note('N', 'Ślad')]), names);
    expect(entry).toMatchObject({ foldInto: 'el:N', addedLabel: 'Dodano notatkę „Ślad”', target: { type: 'boardElement', docId: 'B', itemId: 'N' } });
  });
});

describe('describeMapChange', () => {
  const marker: MapShape = { id: 'm1', kind: 'marker', color: '#f00', point: { x: 1, y: 1 }, label: 'Kryjówka', icon: 'pin' };
  const text: MapShape = { id: 't1', kind: 'text', color: '#000', point: { x: 0, y: 0 }, text: 'Uwaga', size: 16 };
  const line: MapShape = { id: 'l1', kind: 'line', color: '#000', points: [{ x: 0, y: 0 }], width: 2, arrow: false };
  const map = (patch: Partial<MapDocument>): MapDocument => ({ ...newMap('case-1', 'Miasto'), id: 'M', placeIds: ['bar'], ...patch });

  const cases: { name: string; before: Partial<MapDocument>; after: Partial<MapDocument>; label: string | null; key?: string }[] = [
    { name: 'marker added', before: { shapes: [] }, after: { shapes: [marker] }, label: 'Dodano znacznik „Kryjówka”', key: 'shape:m1' },
    { name: 'shapes removed', before: { shapes: [marker, line] }, after: { shapes: [] }, label: 'Usunięto 2 kształty' },
    {
      name: 'text retyped',
      before: { shapes: [text] },
      after: { shapes: [{ ...text, text: 'Nowe' }] },
      label: 'Zmieniono tekst „Nowe”',
      key: 'shape-text:t1',
    },
    {
      name: 'points moved',
      before: { shapes: [marker, line] },
      after: { shapes: [{ ...marker, point: { x: 5, y: 5 } }, { ...line, points: [{ x: 1, y: 1 }] }] },
      label: 'Przesunięto 2 kształty',
      key: 'moved:M',
    },
    {
      name: 'line recoloured',
      before: { shapes: [line] },
      after: { shapes: [{ ...line, color: '#fff' }] },
      label: 'Zmieniono linię',
      key: 'shape-other:l1',
    },
    {
      name: 'two shapes recoloured',
      before: { shapes: [marker, line] },
      after: { shapes: [{ ...marker, color: '#fff' }, { ...line, color: '#fff' }] },
      label: 'Zmieniono 2 kształty',
      key: 'shape-other:["l1","m1"]',
    },
    { name: 'place listed', before: {}, after: { placeIds: ['bar', 'dok'] }, label: 'Dodano miejsce „Doki” na mapie „Miasto”' },
    { name: 'unknown place listed is ignored', before: {}, after: { placeIds: ['bar', 'gone'] }, label: null },
    { name: 'place hidden', before: { placeIds: ['bar', 'dok'] }, after: { placeIds: [] }, label: 'Ukryto 2 miejsca na mapie „Miasto”' },
    { name: 'basemap', before: {}, after: { basemap: 'cayo' }, label: 'Zmieniono podkład mapy „Miasto”' },
    { name: 'view only', before: {}, after: { view: { center: { x: 1, y: 1 }, zoom: 3 } }, label: null },
  ];

  it.each(cases)('$name', ({ before, after, label, key }) => {
    const b = map(before);
    const entry = describeMapChange(b, { ...b, ...after }, names);
    expect(entry?.label ?? null).toBe(label);
    expect(entry?.key).toBe(key);
  });

  it('a listed place points at its pin on the map', () => {
    const b = map({});
    expect(describeMapChange(b, { ...b, placeIds: ['bar', 'dok'] }, names)).toMatchObject({
      target: { type: 'mapShape', docId: 'M', itemId: 'place:dok' },
      subject: 'dok',
      doc: { kind: 'map', id: 'M' },
    });
  });
});

describe('describeTimelineChange', () => {
  const item = { ...newTimelineItem(1000, 'Inne'), id: 'i1', title: 'Pościg' };
  const item2 = { ...newTimelineItem(2000, 'Inne'), id: 'i2', title: 'Strzały' };
  const tl = (patch: Partial<Timeline>): Timeline => ({ ...newTimeline('case-1', 'Noc'), id: 'T', events: [item, item2], ...patch });
  it.each([
    { name: 'added', after: { events: [item, item2, { ...item, id: 'i3' }] }, label: 'Dodano wydarzenie „Pościg”', key: 'event:i3' },
    { name: 'title', after: { events: [{ ...item, title: 'Ucieczka' }, item2] }, label: 'Zmieniono tytuł wydarzenia „Ucieczka”', key: 'event-tytuł:i1' },
    { name: 'moved', after: { events: [{ ...item, start: 5 }, { ...item2, end: 9000 }] }, label: 'Przesunięto 2 wydarzenia', key: 'moved:T' },
    { name: 'other', after: { events: [{ ...item, color: '#fff' }, item2] }, label: 'Zmieniono wydarzenie „Pościg”', key: 'event-other:i1' },
    {
      name: 'several others',
      after: { events: [{ ...item, color: '#fff' }, { ...item2, category: 'Świadek' }] },
      label: 'Zmieniono 2 wydarzenia',
      key: 'event-other:["i1","i2"]',
    },
    { name: 'categories', after: { categories: [] }, label: 'Zmieniono kategorie osi czasu „Noc”', key: undefined },
  ])('$name', ({ after, label, key }) => {
    const b = tl({});
    const entry = describeTimelineChange(b, { ...b, ...after });
    expect(entry?.label).toBe(label);
    expect(entry?.key).toBe(key);
  });
});

describe('registry describers', () => {
  const ctx = { mapId: 'M', mapName: 'Miasto', caseId: 'case-1' };
  const place = newPlace({ id: 'p', name: 'Bar', location: { basemap: 'main', point: { x: 0, y: 0 }, area: [{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 }], areaOpacity: 0.3 } });

  it('a place added from a map points at its pin; added in the registry, at the record', () => {
    expect(describePlaceAdded(place, ctx)).toEqual({
      label: 'Dodano miejsce „Bar” na mapie „Miasto”',
      key: 'place:p',
      added: true,
      subject: 'p',
      doc: { kind: 'map', id: 'M' },
      caseId: 'case-1',
      target: { type: 'mapShape', docId: 'M', itemId: 'place:p' },
    });
    expect(describePlaceAdded(place, null)).toEqual({
      label: 'Dodano miejsce „Bar”',
      key: 'place:p',
      added: true,
      subject: 'p',
      registry: { kind: 'place', id: 'p' },
    });
  });

  it.each([
    ['location removed', { location: null }, 'Usunięto lokalizację miejsca „Bar”', 'loc:p'],
    ['area look', { location: { ...place.location!, areaOpacity: 0.9 } }, 'Zmieniono wygląd obszaru miejsca „Bar”', 'loc:p'],
    ['moved', { location: { basemap: 'main' as const, point: { x: 3, y: 3 } } }, 'Przesunięto miejsce „Bar”', 'loc:p'],
    ['name', { name: 'Klub' }, 'Zmieniono nazwę miejsca „Klub”', 'place-name:p'],
    ['several fields', { icon: 'x', notes: 'n' }, 'Zmieniono miejsca „Bar”', 'place-*:p'],
  ])('place change: %s', (_name, patch, label, key) => {
    expect(describePlaceChange(place, { ...place, ...patch }, null)).toMatchObject({ label, key });
  });

  it('a location change alone is weak', () => {
    expect(describePlaceChange(place, { ...place, location: null }, null)?.weak).toBe(true);
    expect(describePlaceChange(place, { ...place, name: 'X' }, null)?.weak).toBeUndefined();
  });

  it('deleted records with blank names', () => {
    expect(describePlaceDeleted({ ...place, name: '  ' }).label).toBe('Usunięto miejsce');
    expect(describePersonDeleted(personDisplayName({ firstName: ' ', lastName: '' })).label).toBe('Usunięto osobę „Bez nazwy”');
  });

  it('event changes: start and end give one word, several words give the general label', () => {
    const ev = newCaseEvent('case-1', { title: '' });
    expect(describeCaseEventChange(ev, { ...ev, start: 1, end: 2 })).toMatchObject({
      label: 'Zmieniono czas wydarzenia „Wydarzenie”',
      key: `case-event-czas:${ev.id}`,
    });
    expect(describeCaseEventChange(ev, { ...ev, start: 1, title: 'Napad' })?.label).toBe('Zmieniono wydarzenie „Napad”');
    expect(describeCaseEventChange(ev, { ...ev, updatedAt: 99 })).toBeNull();
  });

  it('stations and cases', () => {
    const st = newBtsStation({ x: 0, y: 0 }, 'Wieża');
    expect(describeBtsChange(st, { ...st, center: { x: 1, y: 1 } })?.label).toBe('Przesunięto stację BTS „Wieża”');
    expect(describeBtsChange(st, { ...st, radius: 9 })?.label).toBe('Zmieniono stację BTS „Wieża”');
    const c = newCase('Napad');
    expect(describeCaseChange(c, { ...c, status: 'open' })).toBeNull();
    expect(describeCaseChange(c, { ...c, status: 'closed' })?.label).toBe('Status quovr „Napad”: Zamknięte');
    expect(describeCaseChange({ ...c, priority: 'high' }, c)?.label).toBe('Priorytet quovr „Napad”: brak');
  });

  it('imports', () => {
    const c = newCase('Napad');
    const b = newBoard(c.id, 'Główna');
    expect(describeImport([c], [b])).toEqual({ label: 'Zaimportowano quovra „Napad”', caseId: c.id });
    expect(describeImport([c, c], []).label).toBe('Zaimportowano 2 quovra');
    expect(describeImport([], [b])).toEqual({ label: 'Zaimportowano tablicę „Główna”', caseId: c.id });
    expect(describeImport([], [b, b, b, b, b]).label).toBe('Zaimportowano 5 tablic');
  });
});
