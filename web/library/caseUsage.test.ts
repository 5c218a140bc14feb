import { describe, expect, it } from 'vitest';
import type { Board } from '../model/boardRecords';
import { newConnection, newNote, newPersonCard, newPlaceCard } from '../model/elementFactories';
import { newMap, newTimeline, newTimelineItem } from '../model/recordFactories';
import type { MapDocument, Timeline } from '../model/registryRecords';
import { caseUsage } from './caseUsage';

function board(id: string, caseId: string, elements: Board['elements']): Board {
  return { id, caseId, elements } as Board;
}

/** Case "c" with a board, a map with a place list, a map without one and a timeline; case "x" with its own board. */
function records() {
  const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), mentions: ['p-mention'], places: ['pl-mention'] };
  const thread = { ...newConnection('a', 'b'), fromItem: 'place:pl-thread', toItem: 'shape-1', mentions: ['p-thread-note'] };
  const boards = {
    b1: board('b1', 'c', [newPersonCard({ x: 0, y: 0 }, 'p-card'), newPlaceCard({ x: 0, y: 0 }, 'pl-card'), note, thread]),
    b2: board('b2', 'x', [newPersonCard({ x: 0, y: 0 }, 'p-other-case')]),
  };
  const listed: MapDocument = {
    ...newMap('c'),
    id: 'm1',
    placeIds: ['pl-listed'],
    shapes: [{ id: 's1', kind: 'marker', color: '#000', point: { x: 0, y: 0 }, mentions: ['p-shape'], places: ['pl-shape'] }] as MapDocument['shapes'],
  };
  const unlisted: MapDocument = { ...newMap('c'), id: 'm2' };
  delete unlisted.placeIds;
  const item = { ...newTimelineItem(0, 'x'), mentions: ['p-item'], places: ['pl-item'] };
  const timelines: Record<string, Timeline> = { t1: { ...newTimeline('c'), id: 't1', events: [item] } };
  return { boards, maps: { m1: listed, m2: unlisted }, timelines };
}

describe('caseUsage', () => {
  it('counts cards, thread ends on places, mentions and listed map places of the case only', () => {
    const { boards, maps, timelines } = records();
    const usage = caseUsage('c', boards, maps, timelines);
    expect([...usage.persons].sort()).toEqual(['p-card', 'p-item', 'p-mention', 'p-shape', 'p-thread-note']);
    expect([...usage.places].sort()).toEqual(['pl-card', 'pl-item', 'pl-listed', 'pl-mention', 'pl-shape', 'pl-thread']);
  });

  it('a map without a place list adds no places', () => {
    const { maps } = records();
    const usage = caseUsage('c', {}, { m2: maps.m2 }, {});
    expect(usage.places.size).toBe(0);
  });

  it('gives the same result for the same case and maps, a new one for a new map object', () => {
    const { boards, maps, timelines } = records();
    const first = caseUsage('c', boards, maps, timelines);
    expect(caseUsage('c', boards, maps, timelines)).toBe(first);
    const changed = { ...boards, b1: board('b1', 'c', [newPersonCard({ x: 0, y: 0 }, 'p-new')]) };
    const second = caseUsage('c', changed, maps, timelines);
    expect(second).not.toBe(first);
    expect(second.persons.has('p-new')).toBe(true);
    expect(caseUsage('x', changed, maps, timelines).persons).toEqual(new Set(['p-other-case']));
  });
});
