import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Board } from '../../model/boardRecords';
import { newPlace } from '../../model/recordFactories';
import type { Place } from '../../model/registryRecords';
import { relatedEndpoints } from './focusHighlight';
import {
  board,
  byId,
  link,
  mapDoc,
  mapWindow,
  marker,
  note,
  onBoard,
  onMap,
  onTimeline,
  photo,
  thread,
  timelineDoc,
  timelineWindow,
} from './linkFixtures';
import {
  boardThreadRelations,
  caseRelations,
  clearCaseRelationsCache,
  linkRelation,
  relationsOf,
  setWindowItemAnchor,
  type Relation,
  type RelationSources,
} from './relations';

const bar: Place = newPlace({ id: 'pl', name: 'Bar', location: { basemap: 'main', point: { x: 5, y: 5 } } });

function caseBoard(extra: Board['elements'] = []): Board {
  return board('b1', 'A', [
    note('n', 'Świadek'),
    photo('p', 'Auto'),
    mapWindow('w', 'm1'),
    timelineWindow('tw', 't1'),
    thread('s1', 'n', 'p'),
    thread('s2', 'n', 'w', { toItem: 'shape1' }),
    thread('s3', 'tw', 'p', { fromItem: 'i1' }),
    thread('s4', 'n', 'w', { toItem: 'place:pl' }),
    thread('s5', 'n', 'missing'),
    thread('s6', 's1', 'p'),
    thread('s7', 'w', 'w', { fromItem: 'shape1', toItem: 'shape1' }),
    ...extra,
  ]);
}

function sources(patch: Partial<RelationSources> = {}): RelationSources {
  return {
    boards: byId(caseBoard(), board('b2', 'B', [note('x'), note('y'), thread('sb', 'x', 'y')])),
    maps: byId(mapDoc('m1', 'A', [marker('shape1', 'Kryjówka')], { placeIds: ['pl'] })),
    timelines: byId(timelineDoc('t1', 'A', ['i1', 'i2'])),
    links: byId(
      link('l1', 'A', onBoard('b1', 'n'), onTimeline('t1', 'i2')),
      link('l2', 'A', onBoard('b1', 'gone'), onTimeline('t1', 'i1')),
      link('l3', 'A', onBoard('b1', 'p'), onMap('m1', 'place:pl')),
      link('l4', 'B', onBoard('b2', 'x'), onBoard('b2', 'y')),
    ),
    places: byId(bar),
    theme: 'pd',
    ...patch,
  };
}

const ids = (relations: readonly Relation[]) => relations.map((relation) => relation.id);

beforeEach(() => clearCaseRelationsCache());
afterEach(() => setWindowItemAnchor(null));

describe('boardThreadRelations', () => {
  it('turns each thread with two distinct present ends into a relation', () => {
    const entries = boardThreadRelations(caseBoard());
    expect(entries.map((entry) => [entry.rel.id, entry.rel.a, entry.rel.b])).toEqual([
      ['s1', onBoard('b1', 'n'), onBoard('b1', 'p')],
      ['s2', onBoard('b1', 'n'), onMap('m1', 'shape1')],
      ['s3', onTimeline('t1', 'i1'), onBoard('b1', 'p')],
      ['s4', onBoard('b1', 'n'), onMap('m1', 'place:pl')],
    ]);
    expect(entries[0].rel.via).toEqual({ kind: 'string', boardId: 'b1', connectionId: 's1' });
    expect(entries[3].pinB).toMatchObject({ id: 'w', kind: 'mapWindow' });
    expect([entries[1].pinB, entries[3].pinA]).toEqual([null, null]);
  });

  it('is computed once per element list', () => {
    const b = caseBoard();
    expect(boardThreadRelations({ ...b, name: 'inna nazwa' })).toBe(boardThreadRelations(b));
    expect(boardThreadRelations({ ...b, elements: [...b.elements] })).not.toBe(boardThreadRelations(b));
  });
});

describe('caseRelations', () => {
  it('lists the case’s threads and then its links, each with both ends present', () => {
    // l2 has a vanished end, l3 ends at a place pin (never an item of the map), l4 is another case's.
    expect(ids(caseRelations('A', sources()))).toEqual(['s1', 's2', 's3', 's4', 'l1']);
    expect(ids(caseRelations('B', sources()))).toEqual(['sb', 'l4']);
  });

  it.each<[string, Partial<RelationSources>]>([
    ['the map does not list the place', { maps: byId(mapDoc('m1', 'A', [marker('shape1')], { placeIds: [] })) }],
    ['the map hides places', { maps: byId(mapDoc('m1', 'A', [marker('shape1')], { showPlaces: false })) }],
    ['the place lies on another basemap', { places: byId({ ...bar, location: { basemap: 'cayo', point: { x: 0, y: 0 } } }) }],
    ['the place is gone', { places: {} }],
    ['the map belongs to another case', { maps: byId(mapDoc('m1', 'B', [marker('shape1')], { placeIds: ['pl'] })) }],
  ])('drops a thread to a place pin when %s', (_case, patch) => {
    expect(ids(caseRelations('A', sources(patch)))).not.toContain('s4');
  });

  it('a map that lists no places shows every place on its basemap', () => {
    const maps = byId(mapDoc('m1', 'A', [marker('shape1')], { placeIds: undefined }));
    expect(ids(caseRelations('A', sources({ maps })))).toContain('s4');
  });

  it('asks the installed window anchor whether a pin is shown', () => {
    const asked: string[] = [];
    setWindowItemAnchor((window, item) => {
      asked.push(`${window.id}/${item}`);
      return null;
    });
    expect(ids(caseRelations('A', sources()))).not.toContain('s4');
    expect(asked).toEqual(['w/place:pl']);
  });

  it('drops a thread when the shape or timeline item it reaches is gone', () => {
    const patch = { maps: byId(mapDoc('m1', 'A', [], { placeIds: ['pl'] })), timelines: byId(timelineDoc('t1', 'A', ['i2'])) };
    expect(ids(caseRelations('A', sources(patch)))).toEqual(['s1', 's4', 'l1']);
  });

  it('follows thread and link changes and keeps its identity while the content stays', () => {
    const first = sources();
    const before = caseRelations('A', first);
    expect(caseRelations('A', { ...first })).toBe(before);

    // A card moved: a new element list with the same threads.
    const moved = caseBoard().elements.map((element) => (element.id === 'n' ? { ...element, x: 99 } : element));
    const afterMove = caseRelations('A', { ...first, boards: { ...first.boards, b1: { ...first.boards.b1, elements: moved } } });
    expect(afterMove).toBe(before);

    const withThread = sources({ boards: byId(caseBoard([thread('s8', 'p', 'tw', { toItem: 'i2' })])) });
    expect(ids(caseRelations('A', withThread))).toEqual(['s1', 's2', 's3', 's4', 's8', 'l1']);

    const withoutLink = { ...withThread, links: {} };
    expect(ids(caseRelations('A', withoutLink))).toEqual(['s1', 's2', 's3', 's4', 's8']);
    const withNewLink = { ...withoutLink, links: byId(link('l9', 'A', onMap('m1', 'shape1'), onTimeline('t1', 'i1'))) };
    expect(ids(caseRelations('A', withNewLink))).toEqual(['s1', 's2', 's3', 's4', 's8', 'l9']);
  });

  it('a link relation is made once per link value', () => {
    const l = link('l1', 'A', onBoard('b1', 'n'), onTimeline('t1', 'i2'));
    expect(linkRelation(l)).toBe(linkRelation(l));
    expect(linkRelation(l)).toEqual({ id: 'l1', a: l.a, b: l.b, via: { kind: 'link', linkId: 'l1' } });
  });
});

describe('relationsOf and relatedEndpoints', () => {
  const relations = () => caseRelations('A', sources());
  const keys = (list: { docId: string; itemId: string }[]) => list.map((end) => `${end.docId}/${end.itemId}`);

  it('relationsOf gives each relation of an endpoint with its other end', () => {
    const found = relationsOf(relations(), onBoard('b1', 'p'));
    expect(found.map(({ relation, other }) => [relation.id, other])).toEqual([
      ['s1', onBoard('b1', 'n')],
      ['s3', onTimeline('t1', 'i1')],
    ]);
  });

  it.each([
    ['a note joined by a thread, a shape, a pin and a link', onBoard('b1', 'n'), ['b1/p', 'b1/s1', 'm1/shape1', 'b1/s2', 'm1/place:pl', 'b1/s4', 't1/i2']],
    ['a thread: its two ends', onBoard('b1', 's1'), ['b1/n', 'b1/p']],
    ['a timeline item reached by a link', onTimeline('t1', 'i2'), ['b1/n']],
    ['an item without relations', onBoard('b1', 'w'), []],
  ])('%s', (_case, focus, related) => {
    expect(keys(relatedEndpoints(relations(), focus))).toEqual(related);
  });

  it('takes an other end only when it exists, but still the thread', () => {
    const related = relatedEndpoints(relations(), onBoard('b1', 'p'), (end) => end.itemId !== 'n');
    expect(keys(related)).toEqual(['b1/s1', 't1/i1', 'b1/s3']);
  });
});
