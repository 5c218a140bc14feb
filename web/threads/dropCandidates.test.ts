import { describe, expect, it, vi } from 'vitest';
import type { Point } from '../model/boardRecords';
import { mapDoc, marker } from '../registry/links/linkFixtures';
import type { MapShape } from '../model/registryRecords';
import { CASE, contextOf, mapWindowAt, noteAt, personCard, place, placeCard } from './threadFixtures';

const anchors = vi.hoisted(() => new Map<string, Point>());
vi.mock('../cards/windowItems', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../cards/windowItems')>()),
  // Only the window whose map belongs to the case shows anything.
  windowItemAnchor: (w: { mapId: string }, item: string) => (w.mapId === 'map-1' ? (anchors.get(item) ?? null) : null),
}));

const { dropCandidates, isDropCandidate, isPlaceItem, threadEndKind } = await import('./dropCandidates');

const area = (id: string): MapShape => ({ id, kind: 'area', color: '#000', points: [] }) as unknown as MapShape;
const line = (id: string): MapShape => ({ id, kind: 'line', color: '#000', points: [] }) as unknown as MapShape;

const win = mapWindowAt('W', 'map-1', { x: 0, y: 0 });
const foreign = mapWindowAt('F', 'map-foreign', { x: 1000, y: 0 });
const context = contextOf({
  maps: {
    'map-1': mapDoc('map-1', CASE, [area('area-1'), marker('marker-1'), line('line-1'), area('area-off')]),
    'map-foreign': mapDoc('map-foreign', 'other-case', [area('area-f')]),
  },
  places: {
    shown: place('shown', 'Bank', { location: { basemap: 'main', point: { x: 0, y: 0 } } }),
    hidden: place('hidden', 'Port', { location: { basemap: 'main', point: { x: 0, y: 0 } } }),
    nowhere: place('nowhere', 'Bez mapy'),
  },
});

describe('place items', () => {
  it.each([
    ['a place pin', win, 'place:x', true],
    ['an area of the window map', win, 'area-1', true],
    ['a marker of the window map', win, 'marker-1', true],
    ['a line of the window map', win, 'line-1', false],
    ['an area of a map of another case', foreign, 'area-f', false],
    ['an item on a card', placeCard('L', 'p'), 'place:x', false],
  ])('%s: %s', (_name, element, item, expected) => {
    expect(isPlaceItem(element, item, context)).toBe(expected);
  });

  it.each([
    [personCard('P', 'p'), undefined, 'person'],
    [placeCard('L', 'p'), undefined, 'place'],
    [noteAt('N'), undefined, null],
    [win, 'area-1', 'place'],
    [win, 'line-1', null],
    [win, undefined, null],
  ] as const)('threadEndKind of %#', (element, item, expected) => {
    expect(threadEndKind(element, item, context)).toBe(expected);
  });

  it.each([
    ['person', placeCard('L', 'p'), undefined, true],
    ['person', personCard('P', 'p'), undefined, false],
    ['place', personCard('P', 'p'), undefined, true],
    ['person', win, 'place:x', true],
    ['place', win, 'place:x', false],
  ] as const)('isDropCandidate for a %s end: %#', (kind, element, item, expected) => {
    expect(isDropCandidate(kind, element, item, context)).toBe(expected);
  });
});

describe('dropCandidates', () => {
  const elements = [personCard('P', 'p'), placeCard('L', 'l'), noteAt('N'), win, foreign];

  it('offers a place end the person cards only', () => {
    expect(dropCandidates('place', elements, context)).toEqual({ cards: [elements[0]], pins: [], shapes: [] });
  });

  it('offers a person end the place cards, the shown place pins and the place shapes in view', () => {
    anchors.clear();
    anchors.set('place:shown', { x: 40, y: 50 });
    anchors.set('area-1', { x: 100, y: 100 });
    anchors.set('marker-1', { x: 460, y: 316 });
    anchors.set('area-off', { x: 461, y: 0 });
    const found = dropCandidates('person', elements, context);
    expect(found.cards.map((c) => c.id)).toEqual(['L']);
    expect(found.pins).toEqual([{ id: 'W', item: 'place:shown', p: { x: 50, y: 60 } }]);
    expect(found.shapes).toEqual([
      { id: 'W', item: 'area-1', p: { x: 110, y: 110 } },
      { id: 'W', item: 'marker-1', p: { x: 470, y: 326 } },
    ]);
  });
});
