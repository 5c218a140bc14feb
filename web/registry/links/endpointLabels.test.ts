import { describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import type { LinkEndpoint, MapShape } from '../../model/registryRecords';
import {
  newBoardLink,
  newChronicleCard,
  newEventCard,
  newHeading,
  newPersonCard,
  newPhoneCard,
  newPlaceCard,
  newRecording,
} from '../../model/elementFactories';
import { newCaseEvent, newPerson, newPlace } from '../../model/recordFactories';
import { elementLabel, firstLineLabel, shapeLabel, timelineItemLabel, type EndpointDocs } from './endpointLabels';
import { endpointKey, filterLinksByEndpoints, linkPairKey, sameEndpoint } from './endpointKey';
import { resolveEndpoint } from './resolveEndpoint';
import { at, board, byId, link, mapDoc, mapWindow, marker, note, onBoard, onMap, onTimeline, photo, thread, timelineDoc, timelineWindow } from './linkFixtures';

describe('firstLineLabel', () => {
  const long81 = 'a'.repeat(81);
  it.each([
    ['two blank lines, then a surname between spaces', '\n  \n Kowalski \nreszta', 'Kowalski'],
    ['a line of 81 characters', long81, `${'a'.repeat(79)}…`],
    ['a line of exactly 80 characters', 'b'.repeat(80), 'b'.repeat(80)],
    ['only blank lines', ' \n\t\n', ''],
    ['Windows line ends', '\r\nPierwsza\r\nDruga', 'Pierwsza'],
    ['a cut that would split a surrogate pair', `${'x'.repeat(78)}😀😀😀`, `${'x'.repeat(78)}😀…`],
  ])('%s', (_case, text, label) => {
    expect(firstLineLabel(text)).toBe(label);
  });

  it('a long label is 80 characters in all', () => {
    expect(Array.from(firstLineLabel('c'.repeat(200)))).toHaveLength(80);
  });
});

describe('elementLabel', () => {
  const person = newPerson({ id: 'p1', firstName: 'Jan', lastName: 'Nowak' });
  const place = newPlace({ id: 'pl1', name: 'Dom Nowaka' });
  const event = newCaseEvent('c', { id: 'e1', title: 'Napad\nszczegóły' });
  const target = board('b2', 'c', [], 'Podtablica');
  const docs: EndpointDocs = {
    boards: byId(target),
    maps: byId(mapDoc('m1', 'c')),
    timelines: byId(timelineDoc('t1', 'c')),
    persons: byId(person),
    places: byId(place),
    events: byId(event),
  };
  const el = <T extends BoardElement>(element: T, patch: Partial<T> = {}): BoardElement => ({ ...element, ...patch });

  it.each<[string, BoardElement, string]>([
    ['a note by its text', note('n', 'Świadek\nwidział'), 'Świadek'],
    ['a note without text by its kind', note('n', '   '), 'Notatka'],
    ['a heading', el(newHeading(at, 'caveat'), { text: 'Tytuł' }), 'Tytuł'],
    ['a photo by its caption', photo('f', 'Auto'), 'Auto'],
    ['a photo without caption', photo('f'), 'Zdjęcie'],
    ['a thread by its label', el(thread('s', 'a', 'b'), { label: 'zna' }), 'zna'],
    ['a thread without label', thread('s', 'a', 'b'), 'Nitka'],
    ['a person card by the person', newPersonCard(at, 'p1'), 'Jan Nowak'],
    ['a person card whose person is gone', newPersonCard(at, 'gone'), 'Karta osoby'],
    ['a place card by the place', newPlaceCard(at, 'pl1'), 'Dom Nowaka'],
    ['a sub-board link by the board name', newBoardLink(at, 'b2'), 'Podtablica'],
    ['a map window by the map name', mapWindow('w', 'm1'), 'Mapa m1'],
    ['a timeline window by the timeline name', timelineWindow('w', 't1'), 'Oś t1'],
    ['a timeline window whose timeline is gone', timelineWindow('w', 'nic'), 'Okno osi czasu'],
    ['an event card by the raw title', newEventCard(at, 'e1'), 'Napad'],
    ['a chronicle card', newChronicleCard(at, 'Kronika sprawy'), 'Kronika sprawy'],
    ['a phone by its number', newPhoneCard(at, '555 123'), '555 123'],
    ['a recording by its title', newRecording(at, { url: 'https://example.org/v', title: 'Nagranie z kamery' }), 'Nagranie z kamery'],
  ])('%s', (_case, element, label) => {
    expect(elementLabel(element, docs)).toBe(label);
  });

  it('place and event cards fall back to their kind when the docs carry no places or events', () => {
    const bare: EndpointDocs = { boards: {}, maps: {}, timelines: {} };
    expect(elementLabel(newPlaceCard(at, 'pl1'), bare)).toBe('Karta miejsca');
    expect(elementLabel(newEventCard(at, 'e1'), bare)).toBe('Karta wydarzenia');
  });
});

describe('shapeLabel and timelineItemLabel', () => {
  it.each<[MapShape, string]>([
    [marker('s', 'Kryjówka'), 'Kryjówka'],
    [marker('s', ''), 'Znacznik'],
    [{ id: 's', kind: 'text', color: '#000', point: { x: 0, y: 0 }, text: '\nUlica', size: 14 }, 'Ulica'],
    [{ id: 's', kind: 'area', color: '#000', points: [], opacity: 0.3 }, 'Obszar'],
    [{ id: 's', kind: 'freehand', color: '#000', points: [], width: 2 }, 'Rysunek'],
    [{ id: 's', kind: 'line', color: '#000', points: [], width: 2, arrow: false }, 'Linia'],
  ])('shape %#', (shape, label) => {
    expect(shapeLabel(shape)).toBe(label);
  });

  it('a timeline item is named by its title, or "Wydarzenie"', () => {
    const [item] = timelineDoc('t', 'c', ['i']).events;
    expect(timelineItemLabel(item)).toBe('Zdarzenie i');
    expect(timelineItemLabel({ ...item, title: ' ' })).toBe('Wydarzenie');
  });
});

describe('endpoint keys', () => {
  it('the pair key is the same in either order and differs for other pairs', () => {
    const a = onBoard('b', 'x');
    const b = onMap('m', 'y');
    expect(linkPairKey(a, b)).toBe(linkPairKey(b, a));
    expect(linkPairKey(a, b)).not.toBe(linkPairKey(a, onMap('m', 'z')));
    expect(sameEndpoint(a, { ...a })).toBe(true);
    expect(sameEndpoint(a, onBoard('b', 'y'))).toBe(false);
  });

  // Ids are free text: an archive or a hand-edited folder file may hold any separator.
  it.each<[string, LinkEndpoint, LinkEndpoint]>([
    ['a colon moved between the ids', onBoard('b:x', 'y'), onBoard('b', 'x:y')],
    ['a quote and a comma in the ids', onBoard('b","x', 'y'), onBoard('b', 'x","y')],
  ])('two endpoints differing only by %s have different keys', (_case, a, b) => {
    expect(endpointKey(a)).not.toBe(endpointKey(b));
    expect(endpointKey(a)).toBe(endpointKey({ ...a }));
  });

  it.each<[string, [LinkEndpoint, LinkEndpoint], [LinkEndpoint, LinkEndpoint]]>([
    ['a bar inside an id', [onBoard('b', 'x|boardElement:b:y'), onBoard('b', 'z')], [onBoard('b', 'x'), onBoard('b', 'y|boardElement:b:z')]],
    ['a colon inside an id', [onBoard('b:x', 'y'), onMap('m', 's')], [onBoard('b', 'x:y'), onMap('m', 's')]],
  ])('two pairs differing only by %s have different pair keys', (_case, [a1, b1], [a2, b2]) => {
    expect(linkPairKey(a1, b1)).not.toBe(linkPairKey(a2, b2));
  });

  it('filterLinksByEndpoints keeps links whose two ends pass', () => {
    const kept = link('k', 'c', onBoard('b', '1'), onBoard('b', '2'));
    const halfOut = link('h', 'c', onBoard('b', '1'), onMap('m', 's'));
    expect(filterLinksByEndpoints([kept, halfOut], (end) => end.docId === 'b')).toEqual([kept]);
  });
});

describe('resolveEndpoint', () => {
  const place = newPlace({ id: 'pl', name: 'Bar', category: 'biznes', icon: '🍺', location: { basemap: 'main', point: { x: 1, y: 2 } } });
  const islandPlace = newPlace({ id: 'isl', name: 'Plaża', location: { basemap: 'cayo', point: { x: 1, y: 2 } } });
  const docs: EndpointDocs = {
    boards: byId(board('b', 'c1', [note('n', 'Świadek')], 'Główna')),
    maps: byId(mapDoc('m', 'c1', [marker('s', 'Kryjówka')])),
    timelines: byId(timelineDoc('t', 'c1', ['i'])),
    places: byId(place, islandPlace),
  };

  it.each([
    ['a board element', onBoard('b', 'n'), { exists: true, caseId: 'c1', label: 'Świadek', kindLabel: 'Tablica', docName: 'Główna' }],
    ['a missing element of a present board', onBoard('b', 'x'), { exists: false, caseId: 'c1', label: '', kindLabel: 'Tablica', docName: 'Główna' }],
    ['an element of a missing board', onBoard('nic', 'n'), { exists: false, caseId: null, label: '', kindLabel: 'Tablica', docName: '' }],
    ['a map shape', onMap('m', 's'), { exists: true, caseId: 'c1', label: 'Kryjówka', kindLabel: 'Mapa', docName: 'Mapa m' }],
    ['a place pin on the map’s basemap', onMap('m', 'place:pl'), { exists: true, caseId: 'c1', label: '🍺 Bar', kindLabel: 'Mapa', docName: 'Mapa m' }],
    ['a place pin on another basemap', onMap('m', 'place:isl'), { exists: false, caseId: 'c1', label: '', kindLabel: 'Mapa', docName: 'Mapa m' }],
    ['a place pin of a missing place', onMap('m', 'place:nic'), { exists: false, caseId: 'c1', label: '', kindLabel: 'Mapa', docName: 'Mapa m' }],
    ['a timeline item', onTimeline('t', 'i'), { exists: true, caseId: 'c1', label: 'Zdarzenie i', kindLabel: 'Oś czasu', docName: 'Oś t' }],
  ])('%s', (_case, endpoint, resolved) => {
    expect(resolveEndpoint(endpoint, docs)).toEqual(resolved);
  });

  it('a place pin stops existing when the place moves to another basemap', () => {
    const moved = { ...docs, places: byId({ ...place, location: { basemap: 'cayo' as const, point: { x: 0, y: 0 } } }) };
    expect(resolveEndpoint(onMap('m', 'place:pl'), moved).exists).toBe(false);
  });
});
