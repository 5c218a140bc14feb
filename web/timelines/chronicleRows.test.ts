import { describe, expect, it } from 'vitest';
import type { ChronicleFilter } from '../model/boardRecords';
import type { CaseEvent, Timeline, TimelineItem } from '../model/registryRecords';
import { newCaseEvent, newTimeline, newTimelineItem } from '../model/recordFactories';
import { byId } from '../registry/registryStoreKit';
import { chronicleEventMatches, chronicleRows, type ChronicleFilterSubject } from './chronicleRows';

const T = (h: number) => Date.UTC(2024, 2, 7, h);

function event(id: string, start: number | null, createdAt: number, patch: Partial<CaseEvent> = {}): CaseEvent {
  return { ...newCaseEvent('A', { id, title: id, start, ...patch }), createdAt };
}

function item(id: string, start: number, patch: Partial<TimelineItem> = {}): TimelineItem {
  return { ...newTimelineItem(start, 'Inne'), id, title: id, ...patch };
}

function timeline(id: string, createdAt: number, items: TimelineItem[], caseId = 'A'): Timeline {
  return { ...newTimeline(caseId), id, createdAt, events: items };
}

const keys = (
  events: CaseEvent[],
  timelines: Timeline[] = [],
  filter: ChronicleFilter = {},
  include = timelines.length > 0,
) => chronicleRows('A', { events: byId(events), timelines: byId(timelines) }, filter, include).map((r) => r.key);

describe('chronicleEventMatches', () => {
  const subject = (patch: Partial<ChronicleFilterSubject> = {}): ChronicleFilterSubject => ({
    start: T(10),
    placeId: 'p1',
    personIds: ['jan'],
    ...patch,
  });

  it.each<[string, Partial<ChronicleFilterSubject>, ChronicleFilter, boolean]>([
    ['no filter', {}, {}, true],
    ['no filter, undated', { start: null }, {}, true],
    ['the person', {}, { personId: 'jan' }, true],
    ['another person', {}, { personId: 'ewa' }, false],
    ['the place', {}, { placeId: 'p1' }, true],
    ['another place', {}, { placeId: 'p2' }, false],
    ['a place among the places', { places: ['p1', 'p2'] }, { placeId: 'p2' }, true],
    ['exactly at from', {}, { from: T(10) }, true],
    ['exactly at to', {}, { to: T(10) }, true],
    ['before from', {}, { from: T(10) + 1 }, false],
    ['after to', {}, { to: T(10) - 1 }, false],
    ['undated with only to', { start: null }, { to: T(20) }, false],
    ['undated with only from', { start: null }, { from: T(0) }, false],
    ['dated at the epoch with from 0', { start: 0 }, { from: 0, to: 0 }, true],
  ])('%s', (_, patch, filter, matches) => {
    expect(chronicleEventMatches(subject(patch), filter)).toBe(matches);
  });
});

describe('chronicleRows', () => {
  it('lists the case events in event order, undated last by creation', () => {
    const events = [
      event('late', T(12), 1),
      event('undated2', null, 5),
      event('early', T(9), 9),
      event('tie2', T(10), 4),
      event('undated1', null, 2),
      event('tie1', T(10), 3),
      { ...event('other', T(8), 1), caseId: 'B' },
    ];
    expect(keys(events)).toEqual(['e:early', 'e:tie1', 'e:tie2', 'e:late', 'e:undated1', 'e:undated2']);
  });

  it('drops every undated event under a filter with only `to`', () => {
    const events = [event('a', T(9), 1), event('u', null, 2), event('b', T(11), 3)];
    expect(keys(events, [], { to: T(10) })).toEqual(['e:a']);
    expect(keys(events, [], {})).toEqual(['e:a', 'e:b', 'e:u']);
  });

  it('makes event rows of the event fields', () => {
    const e = event('a', T(9), 1, { end: T(10), description: 'opis', placeId: 'p', personIds: ['jan'] });
    const [row] = chronicleRows('A', { events: byId([e]), timelines: {} }, {}, false);
    expect(row).toEqual({
      key: 'e:a',
      kind: 'event',
      start: T(9),
      end: T(10),
      title: 'a',
      description: 'opis',
      placeId: 'p',
      personIds: ['jan'],
      eventId: 'a',
    });
  });

  it('leaves timeline items out unless timelines are included', () => {
    const tl = timeline('t', 1, [item('i', T(9))]);
    expect(keys([event('a', T(10), 1)], [tl], {}, false)).toEqual(['e:a']);
  });

  it('merges items by start, an event first at an equal start, undated events last', () => {
    const events = [event('u', null, 1), event('b', T(10), 2), event('a', T(10), 1)];
    const older = timeline('t2', 100, [item('x', T(10)), item('early', T(8))]);
    const newer = timeline('t1', 200, [item('y', T(10))]);
    const sameTime = timeline('t0', 200, [item('z', T(10))]);
    expect(keys(events, [newer, older, sameTime])).toEqual([
      't:t2:early',
      'e:a',
      'e:b',
      't:t2:x',
      't:t0:z',
      't:t1:y',
      'e:u',
    ]);
  });

  it('lists an item that mirrors an existing event once, and one whose event is gone as its own row', () => {
    const events = [event('ev', T(10), 1)];
    const tl = timeline('t', 1, [
      item('mirror', T(10), { sourceEventId: 'ev' }),
      item('orphan', T(11), { sourceEventId: 'gone' }),
    ]);
    expect(keys(events, [tl])).toEqual(['e:ev', 't:t:orphan']);
  });

  it('makes timeline rows of the item, with its first place, its mentions and a reference', () => {
    const tl = timeline('t', 1, [
      item('i', T(9), { end: T(10), description: 'd', places: ['p1', 'p2'], mentions: ['jan'] }),
      item('bare', T(11)),
    ]);
    const rows = chronicleRows('A', { events: {}, timelines: byId([tl]) }, {}, true);
    expect(rows).toEqual([
      {
        key: 't:t:i',
        kind: 'timeline',
        start: T(9),
        end: T(10),
        title: 'i',
        description: 'd',
        placeId: 'p1',
        personIds: ['jan'],
        ref: { type: 'timelineEvent', docId: 't', itemId: 'i' },
      },
      expect.objectContaining({ key: 't:t:bare', placeId: null, personIds: [] }),
    ]);
  });

  it('matches a place filter on any place of an item but only on the place of an event', () => {
    const events = [event('here', T(9), 1, { placeId: 'p2' }), event('elsewhere', T(9), 2, { placeId: 'p1' })];
    const tl = timeline('t', 1, [item('second', T(10), { places: ['p1', 'p2'] }), item('none', T(10))]);
    expect(keys(events, [tl], { placeId: 'p2' })).toEqual(['e:here', 't:t:second']);
  });

  it('filters items by their mentions and dates, and skips timelines of other cases', () => {
    const tl = timeline('t', 1, [item('jan', T(9), { mentions: ['jan'] }), item('late', T(20), { mentions: ['jan'] })]);
    const foreign = timeline('f', 1, [item('f', T(9), { mentions: ['jan'] })], 'B');
    expect(keys([], [tl, foreign], { personId: 'jan', to: T(12) })).toEqual(['t:t:jan']);
  });
});
