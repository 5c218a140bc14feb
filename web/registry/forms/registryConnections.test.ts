import { beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import type { Place } from '../../model/registryRecords';
import { newEventCard, newPersonCard, newPlaceCard } from '../../model/elementFactories';
import { newCaseEvent, newPlace } from '../../model/recordFactories';
import { board, byId, link, mapDoc, mapWindow, onBoard, onMap, refText, thread } from '../links/linkFixtures';
import { clearCaseRelationsCache, type RelationSources } from '../links/relations';
import { endpointPlaceId, registryConnections, type RegistryKind } from './registryConnections';

const at = { x: 0, y: 0 };
const personCard = (id: string, personId: string): BoardElement => ({ ...newPersonCard(at, personId), id });
const placeCard = (id: string, placeId: string): BoardElement => ({ ...newPlaceCard(at, placeId), id });
const eventCard = (id: string, eventId: string): BoardElement => ({ ...newEventCard(at, eventId), id });

// Case A: board 1 joins Jan's card to the bar's card twice (two bar cards) and
// to the harbour's pin in a map window; board 2 holds a bar card linked to
// Jan's card on board 1 and the card of an event at the harbour with Jan and
// Ewa. Board 4 belongs to a case without a name.
function sources(withEvents = true): RelationSources {
  const boards = byId(
    board(
      'b1',
      'A',
      [
        personCard('jan1', 'jan'),
        placeCard('bar1', 'bar'),
        placeCard('bar1b', 'bar'),
        mapWindow('win', 'm1'),
        thread('t1', 'jan1', 'bar1'),
        thread('t2', 'win', 'jan1', { fromItem: 'place:harbour' }),
        thread('t3', 'bar1b', 'jan1'),
        // An event of another case and an event without a place give nothing.
        eventCard('foreign', 'e-other-case'),
        eventCard('noplace', 'e-no-place'),
      ],
      'Tablica 1',
    ),
    board('b2', 'A', [placeCard('bar2', 'bar'), personCard('ewa2', 'ewa'), eventCard('ev', 'e1')], 'Tablica 2'),
    board('b4', 'lost', [personCard('ewa4', 'ewa'), placeCard('bar4', 'bar'), thread('t4', 'ewa4', 'bar4')], 'Tablica 4'),
  );
  const harbour: Place = { ...newPlace({ name: 'Port' }), id: 'harbour', location: { basemap: 'main', point: { x: 1, y: 2 } } };
  const events = byId(
    { ...newCaseEvent('A', { placeId: 'harbour', personIds: ['jan', 'ewa'] }), id: 'e1' },
    { ...newCaseEvent('B', { placeId: 'harbour', personIds: ['jan'] }), id: 'e-other-case' },
    { ...newCaseEvent('A', { personIds: ['jan'] }), id: 'e-no-place' },
  );
  return {
    boards,
    maps: byId(mapDoc('m1', 'A', [], { placeIds: ['harbour'] })),
    timelines: {},
    links: byId(link('l1', 'A', onBoard('b1', 'jan1'), onBoard('b2', 'bar2'))),
    places: byId({ ...newPlace({ name: 'Bar' }), id: 'bar' }, harbour),
    ...(withEvents ? { events } : {}),
  };
}

const CASES = { A: 'Sprawa A' };
const rows = (kind: RegistryKind, id: string, withEvents = true) =>
  registryConnections(kind, id, sources(withEvents), CASES).map((row) => [row.otherId, row.where, refText(row.ref)]);

beforeEach(() => clearCaseRelationsCache());

describe('registry connections', () => {
  it.each([
    {
      what: 'a person: cards and pins joined to its card, then places of its events, each place and board once',
      kind: 'person' as const,
      id: 'jan',
      withEvents: true,
      expected: [
        ['bar', 'Sprawa A › Tablica 1', 'boardElement:b1:bar1'],
        ['harbour', 'Sprawa A › Tablica 1', 'mapShape:m1:place:harbour'],
        ['bar', 'Sprawa A › Tablica 2', 'boardElement:b2:bar2'],
        ['harbour', 'Sprawa A › Tablica 2', 'boardElement:b2:ev'],
      ],
    },
    {
      what: 'a person without the case events: threads and links only',
      kind: 'person' as const,
      id: 'jan',
      withEvents: false,
      expected: [
        ['bar', 'Sprawa A › Tablica 1', 'boardElement:b1:bar1'],
        ['harbour', 'Sprawa A › Tablica 1', 'mapShape:m1:place:harbour'],
        ['bar', 'Sprawa A › Tablica 2', 'boardElement:b2:bar2'],
      ],
    },
    {
      what: 'a place: the link from its card on another board names the person card’s board, counted once',
      kind: 'place' as const,
      id: 'bar',
      withEvents: true,
      expected: [
        ['jan', 'Sprawa A › Tablica 1', 'boardElement:b1:jan1'],
        ['ewa', '? › Tablica 4', 'boardElement:b4:ewa4'],
      ],
    },
    {
      what: 'a place with no card: the persons of its events, then person cards joined to its pins',
      kind: 'place' as const,
      id: 'harbour',
      withEvents: true,
      expected: [
        ['jan', 'Sprawa A › Tablica 2', 'boardElement:b2:ev'],
        ['ewa', 'Sprawa A › Tablica 2', 'boardElement:b2:ev'],
        ['jan', 'Sprawa A › Tablica 1', 'boardElement:b1:jan1'],
      ],
    },
    { what: 'a person with no card and no event', kind: 'person' as const, id: 'nobody', withEvents: true, expected: [] },
  ])('$what', ({ kind, id, withEvents, expected }) => {
    expect(rows(kind, id, withEvents)).toEqual(expected);
  });

  it('does not count a pin the map does not show', () => {
    const hidden = sources();
    hidden.maps = byId(mapDoc('m1', 'A', [], { placeIds: [] }));
    const places = registryConnections('person', 'jan', hidden, CASES).map((row) => row.otherId);
    expect(places).toEqual(['bar', 'bar', 'harbour']);
  });
});

describe('endpointPlaceId', () => {
  it.each([
    [onMap('m1', 'place:harbour'), 'harbour'],
    [onMap('m1', 'shape-1'), null],
    [onBoard('b1', 'place:harbour'), null],
    [{ type: 'timelineEvent' as const, docId: 't', itemId: 'place:x' }, null],
  ])('%o gives %s', (endpoint, expected) => {
    expect(endpointPlaceId(endpoint)).toBe(expected);
  });
});
