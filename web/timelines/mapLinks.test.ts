import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { newPlace } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import {
  board,
  byId,
  link,
  mapDoc,
  mapWindow,
  marker,
  onMap,
  onTimeline,
  thread,
  timelineDoc,
  timelineWindow,
} from '../registry/links/linkFixtures';
import { clearCaseRelationsCache, type RelationSources } from '../registry/links/relations';
import {
  itemMapPairs,
  itemStartsOf,
  mapLinkedItemsText,
  parseLinkedItems,
  parsePairs,
  parseShapeTimes,
  shapeIdsOf,
  shapeTimeLabels,
  shapeTimesText,
} from './mapLinks';

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Warsaw';
});
afterAll(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const bar = newPlace({ id: 'pl', name: 'Bar', location: { basemap: 'main', point: { x: 5, y: 5 } } });
const local = (h: number, m: number) => new Date(2024, 4, 6, h, m).getTime();

function timeline(starts: Record<string, number>): Timeline {
  const doc = timelineDoc('t1', 'A', Object.keys(starts));
  return { ...doc, events: doc.events.map((item) => ({ ...item, start: starts[item.id] })) };
}

/**
 * i1 reaches only the place pin; i2 and i3 the shape, i3 earlier; i4 a
 * shape of another map through a link; the map's note on the board is no
 * timeline item.
 */
function sources(patch: Partial<RelationSources> = {}): RelationSources {
  return {
    boards: byId(
      board('b1', 'A', [
        mapWindow('w', 'm1'),
        timelineWindow('tw', 't1'),
        thread('s1', 'tw', 'w', { fromItem: 'i1', toItem: 'place:pl' }),
        thread('s2', 'w', 'tw', { fromItem: 'shape1', toItem: 'i2' }),
        thread('s3', 'tw', 'w', { fromItem: 'i3', toItem: 'shape1' }),
      ]),
    ),
    maps: byId(mapDoc('m1', 'A', [marker('shape1')], { placeIds: ['pl'] }), mapDoc('m2', 'A', [marker('far')])),
    timelines: byId(timeline({ i1: local(8, 5), i2: local(12, 0), i3: local(9, 30), i4: local(7, 0) })),
    links: byId(link('l1', 'A', onMap('m2', 'far'), onTimeline('t1', 'i4'))),
    places: byId(bar),
    theme: 'pd',
    ...patch,
  };
}

beforeEach(() => clearCaseRelationsCache());

describe('pairs of timeline and map items', () => {
  it('lists each relation once from either side, whichever end is which, sorted', () => {
    expect(parsePairs(itemMapPairs('timeline', 't1', sources()))).toEqual([
      { ownItemId: 'i1', otherDocId: 'm1', otherItemId: 'place:pl' },
      { ownItemId: 'i2', otherDocId: 'm1', otherItemId: 'shape1' },
      { ownItemId: 'i3', otherDocId: 'm1', otherItemId: 'shape1' },
      { ownItemId: 'i4', otherDocId: 'm2', otherItemId: 'far' },
    ]);
    expect(parsePairs(itemMapPairs('map', 'm1', sources()))).toEqual([
      { ownItemId: 'place:pl', otherDocId: 't1', otherItemId: 'i1' },
      { ownItemId: 'shape1', otherDocId: 't1', otherItemId: 'i2' },
      { ownItemId: 'shape1', otherDocId: 't1', otherItemId: 'i3' },
    ]);
  });

  it('gives the empty text for a document that does not exist', () => {
    expect(itemMapPairs('timeline', 'gone', sources())).toBe('');
    expect(itemMapPairs('map', 'gone', sources())).toBe('');
    expect(parsePairs('')).toEqual([]);
  });

  it('keeps ids with tabs and line breaks whole', () => {
    const odd = 'i\t1\nx';
    const doc = timelineDoc('t1', 'A', [odd]);
    const links = byId(link('l1', 'A', onTimeline('t1', odd), onMap('m2', 'far')));
    const pairs = parsePairs(itemMapPairs('timeline', 't1', sources({ timelines: byId(doc), links })));
    expect(pairs).toEqual([{ ownItemId: odd, otherDocId: 'm2', otherItemId: 'far' }]);
  });
});

describe('map marks and times', () => {
  it('marks items linked to a shape, not one linked only to a place pin', () => {
    expect([...parseLinkedItems(mapLinkedItemsText('t1', sources()))]).toEqual(['i2', 'i3', 'i4']);
  });

  it('gives the map the earliest time of its linked items, the place pin\'s too', () => {
    const times = parseShapeTimes(shapeTimesText('m1', sources()));
    expect(times).toEqual(new Map([['place:pl', local(8, 5)], ['shape1', local(9, 30)]]));
    expect(shapeTimeLabels(times)).toEqual(new Map([['place:pl', '08:05'], ['shape1', '09:30']]));
  });

  it('gives nothing for a map without links or one that does not exist', () => {
    expect(parseShapeTimes(shapeTimesText('gone', sources())).size).toBe(0);
    expect(parseLinkedItems(mapLinkedItemsText('gone', sources())).size).toBe(0);
  });

  it('scans a map\'s shapes and a timeline\'s items once per record', () => {
    const { maps, timelines } = sources();
    const map = maps.m1;
    const items = timelines.t1;
    expect(shapeIdsOf(map)).toBe(shapeIdsOf(map));
    expect(itemStartsOf(items)).toBe(itemStartsOf(items));
    expect(shapeIdsOf({ ...map, shapes: [] })).not.toBe(shapeIdsOf(map));
    expect(itemStartsOf({ ...items })).not.toBe(itemStartsOf(items));
  });

  it('follows a timeline item moved earlier', () => {
    const moved = timeline({ i1: local(8, 5), i2: local(6, 45), i3: local(9, 30), i4: local(7, 0) });
    const times = parseShapeTimes(shapeTimesText('m1', sources({ timelines: byId(moved) })));
    expect(times.get('shape1')).toBe(local(6, 45));
  });
});
