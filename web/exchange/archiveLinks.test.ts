import { describe, expect, it } from 'vitest';
import type { Board } from '../model/boardRecords';
import type { Link, LinkEndpoint, MapDocument, Place, Timeline } from '../model/registryRecords';
import { endpointCaseMap, linksOverCaseLimit, validArchiveLinks } from './archiveLinks';

type BoardDoc = Pick<Board, 'id' | 'caseId' | 'elements'>;
type MapDoc = Pick<MapDocument, 'id' | 'caseId' | 'basemap' | 'shapes'>;
type TimelineDoc = Pick<Timeline, 'id' | 'caseId' | 'events'>;
type PlaceDoc = Pick<Place, 'id' | 'location'>;

const boards = [
  { id: 'b1', caseId: 'c1', elements: [{ id: 'e1' }, { id: 'e2' }] },
  { id: 'b2', caseId: 'c2', elements: [{ id: 'e3' }] },
  // Ids are free text: "b3:x" + "y" and "b3" + "x:y" must stay two endpoints.
  { id: 'b3:x', caseId: 'c1', elements: [{ id: 'y' }] },
] as unknown as BoardDoc[];
const maps = [{ id: 'm1', caseId: 'c1', basemap: 'main', shapes: [{ id: 's1' }] }] as unknown as MapDoc[];
const timelines = [{ id: 't1', caseId: 'c1', events: [{ id: 'i1' }] }] as unknown as TimelineDoc[];
const places: PlaceDoc[] = [
  { id: 'p1', location: { basemap: 'main', point: { x: 0, y: 0 } } },
  { id: 'p2', location: { basemap: 'cayo', point: { x: 0, y: 0 } } },
  { id: 'p3', location: null },
];

const el = (docId: string, itemId: string): LinkEndpoint => ({ type: 'boardElement', docId, itemId });
const shape = (docId: string, itemId: string): LinkEndpoint => ({ type: 'mapShape', docId, itemId });
const item = (docId: string, itemId: string): LinkEndpoint => ({ type: 'timelineEvent', docId, itemId });
const link = (id: string, a: LinkEndpoint, b: LinkEndpoint, caseId = 'elsewhere'): Link => ({ id, caseId, a, b, note: '', createdAt: 0 });

describe('validArchiveLinks', () => {
  const endpoints = endpointCaseMap(boards, maps, timelines, places);

  it('keeps links between existing ends of one case and gives them that case', () => {
    const kept = validArchiveLinks(
      [link('l1', el('b1', 'e1'), shape('m1', 's1')), link('l2', item('t1', 'i1'), shape('m1', 'place:p1'))],
      endpoints,
    );
    expect(kept.map((l) => [l.id, l.caseId])).toEqual([
      ['l1', 'c1'],
      ['l2', 'c1'],
    ]);
  });

  it.each([
    ['ends in two cases', link('x', el('b1', 'e1'), el('b2', 'e3'))],
    ['an item joined to itself', link('x', el('b1', 'e1'), el('b1', 'e1'))],
    ['a missing element', link('x', el('b1', 'e9'), el('b1', 'e1'))],
    ['a place on another basemap', link('x', el('b1', 'e1'), shape('m1', 'place:p2'))],
    ['a place without a location', link('x', el('b1', 'e1'), shape('m1', 'place:p3'))],
    ['a wrong endpoint type', link('x', item('b1', 'e1'), el('b1', 'e2'))],
    ['ids that only meet when joined with a separator', link('x', el('b3', 'x:y'), el('b1', 'e1'))],
  ])('drops a link with %s', (_label, dropped) => {
    expect(validArchiveLinks([dropped], endpoints)).toEqual([]);
  });

  it('drops the second link joining the same pair, in either direction', () => {
    const kept = validArchiveLinks(
      [
        link('l1', el('b1', 'e1'), el('b1', 'e2')),
        link('l2', el('b1', 'e2'), el('b1', 'e1')),
        link('l3', el('b1', 'e1'), el('b1', 'e2')),
        link('l4', el('b1', 'e1'), el('b3:x', 'y')),
      ],
      endpoints,
    );
    expect(kept.map((l) => l.id)).toEqual(['l1', 'l4']);
  });
});

describe('linksOverCaseLimit', () => {
  const many = (n: number, caseId: string) => Array.from({ length: n }, () => ({ caseId }));
  it.each([
    ['20000 new links of one case', false, many(20000, 'c1'), new Map<string, number>()],
    ['20001 new links of one case', true, many(20001, 'c1'), new Map<string, number>()],
    ['one link over the existing count', true, many(1, 'c1'), new Map([['c1', 20000]])],
    ['links of another case than the full one', false, many(5, 'c2'), new Map([['c1', 20000]])],
    ['a case already over the limit', true, [], new Map([['c1', 20001]])],
    ['cases named like object members', false, many(3, 'constructor'), new Map([['__proto__', 5]])],
  ])('%s: %s', (_label, over, links, existing) => {
    expect(linksOverCaseLimit(links, existing)).toBe(over);
  });
});
