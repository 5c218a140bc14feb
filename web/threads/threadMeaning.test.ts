import { describe, expect, it } from 'vitest';
import { threadEffect, threadEndInfo, findThread } from './threadMeaning';
import {
  boardOf,
  caseEvent,
  eventCard,
  mapWindowAt,
  noteAt,
  personCard,
  placeCard,
  threadBetween,
} from './threadFixtures';

const board = boardOf([
  personCard('P', 'person-1'),
  personCard('P2', 'person-2'),
  placeCard('L', 'place-1'),
  placeCard('L2', 'place-2'),
  eventCard('E', 'event-1'),
  eventCard('E2', 'event-2'),
  eventCard('Eother', 'event-other-case'),
  eventCard('Egone', 'event-gone'),
  mapWindowAt('M', 'map-1'),
  noteAt('N'),
  threadBetween('T', 'P', 'L'),
]);
const events = {
  'event-1': caseEvent('event-1'),
  'event-2': caseEvent('event-2'),
  'event-other-case': caseEvent('event-other-case', {}, 'another-case'),
};

describe('threadEndInfo', () => {
  it.each([
    ['a person card', { id: 'P' }, { person: 'person-1' }],
    ['a place card', { id: 'L' }, { place: 'place-1' }],
    ['an event card', { id: 'E' }, { event: 'event-1' }],
    ['a place pin in a map window', { id: 'M', item: 'place:place-9' }, { place: 'place-9' }],
    ['a map shape', { id: 'M', item: 'shape-1' }, {}],
    ['a map window itself', { id: 'M' }, {}],
    ['an item on a card', { id: 'P', item: 'place:place-9' }, {}],
    ['a note', { id: 'N' }, {}],
    ['a thread', { id: 'T' }, {}],
    ['a missing element', { id: 'nothing' }, {}],
  ])('%s', (_name, end, expected) => {
    expect(threadEndInfo(board, end)).toEqual(expected);
  });
});

describe('threadEffect', () => {
  it.each([
    ['event–person', 'E', 'P', { kind: 'eventPerson', eventId: 'event-1', personId: 'person-1' }],
    ['person–event', 'P', 'E', { kind: 'eventPerson', eventId: 'event-1', personId: 'person-1' }],
    ['event–place card', 'E', 'L', { kind: 'eventPlace', eventId: 'event-1', placeId: 'place-1' }],
    ['place pin–event', { id: 'M', item: 'place:place-9' }, 'E', { kind: 'eventPlace', eventId: 'event-1', placeId: 'place-9' }],
    ['person–place card', 'P', 'L', { kind: 'stay', personId: 'person-1', placeId: 'place-1' }],
    ['place pin–person', { id: 'M', item: 'place:place-9' }, 'P', { kind: 'stay', personId: 'person-1', placeId: 'place-9' }],
    ['event–event', 'E', 'E2', null],
    ['event–note', 'E', 'N', null],
    ['event of another case–person', 'Eother', 'P', null],
    ['deleted event–person', 'Egone', 'P', null],
    ['the first event end decides: deleted event–event', 'Egone', 'E', null],
    ['person–person', 'P', 'P2', null],
    ['place–place', 'L', { id: 'M', item: 'place:place-9' }, null],
    ['person–map shape', 'P', { id: 'M', item: 'shape-1' }, null],
    ['note–note', 'N', 'N', null],
  ] as const)('%s', (_name, a, b, expected) => {
    const end = (e: string | { id: string; item: string }) => (typeof e === 'string' ? { id: e } : e);
    expect(threadEffect(board, end(a), end(b), events)).toEqual(expected);
  });
});

describe('findThread', () => {
  const withItems = boardOf([
    threadBetween('plain', 'A', 'B'),
    threadBetween('item', 'A', 'M', { toItem: 'place:x' }),
  ]);

  it.each([
    ['forward', { id: 'A' }, { id: 'B' }, 'plain'],
    ['backward', { id: 'B' }, { id: 'A' }, 'plain'],
    ['with an item, backward', { id: 'M', item: 'place:x' }, { id: 'A' }, 'item'],
    ['not for the window itself when the thread holds an item', { id: 'A' }, { id: 'M' }, undefined],
    ['not for another item', { id: 'A' }, { id: 'M', item: 'place:y' }, undefined],
  ])('%s', (_name, a, b, expected) => {
    expect(findThread(withItems, a, b)?.id).toBe(expected);
  });
});
