import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MAX_ITEMS_PER_TIMELINE } from '../model/limits';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import {
  appendItems,
  duplicateItems,
  patchItem,
  removeItems,
  shiftItems,
  timelineCapacity,
} from './timelineItemOps';

function item(id: string, start: number, end: number | null = null, extra: Partial<TimelineItem> = {}): TimelineItem {
  return { ...newTimelineItem(start, 'Inne'), id, end, ...extra };
}

function timelineOf(items: TimelineItem[]): Timeline {
  return { ...newTimeline('case'), id: 'tl', events: items, updatedAt: 1 };
}

function filled(count: number): Timeline {
  return timelineOf(Array.from({ length: count }, (_, i) => item(`i${i}`, i * 1000)));
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(50_000);
});
afterEach(() => vi.useRealTimers());

describe('timeline item operations', () => {
  it('leave their input alone and stamp the result', () => {
    const before = timelineOf([item('a', 0, 100), item('b', 10)]);
    const frozen = JSON.stringify(before);
    const results = [
      appendItems(before, [item('c', 5)]),
      patchItem(before, 'a', { title: 'X' }),
      removeItems(before, ['a']),
      shiftItems(before, ['a'], 5),
      duplicateItems(before, ['a']).timeline,
    ];
    expect(JSON.stringify(before)).toBe(frozen);
    for (const result of results) expect(result.updatedAt).toBe(50_000);
  });

  it('patch an item but never its id, and keep the other items as they were', () => {
    const b = item('b', 10);
    const after = patchItem(timelineOf([item('a', 0), b]), 'a', { id: 'z', title: 'Nowy' });
    expect(after.events.map((i) => [i.id, i.title])).toEqual([
      ['a', 'Nowy'],
      ['b', 'Wydarzenie'],
    ]);
    expect(after.events[1]).toBe(b);
  });

  it('shift starts and the ends that exist', () => {
    const after = shiftItems(timelineOf([item('p', 0), item('r', 0, 100), item('x', 0)]), ['p', 'r'], 60);
    expect(after.events.map((i) => [i.start, i.end])).toEqual([
      [60, null],
      [60, 160],
      [0, null],
    ]);
  });

  it('append only as many items as fit, and still stamp a full timeline', () => {
    expect(timelineCapacity(filled(MAX_ITEMS_PER_TIMELINE - 1))).toBe(1);
    const nearlyFull = appendItems(filled(MAX_ITEMS_PER_TIMELINE - 1), [item('x', 1), item('y', 2)]);
    expect(nearlyFull.events.at(-1)?.id).toBe('x');
    expect(nearlyFull.events).toHaveLength(MAX_ITEMS_PER_TIMELINE);
    const full = appendItems(filled(MAX_ITEMS_PER_TIMELINE), [item('x', 1)]);
    expect(full.events).toHaveLength(MAX_ITEMS_PER_TIMELINE);
    expect(full.updatedAt).toBe(50_000);
    expect(timelineCapacity(full)).toBe(0);
  });

  it('duplicate in timeline order, as deep copies shifted 15 minutes, without their events', () => {
    const original = item('b', 1000, 2000, { sourceEventId: 'ev', mentions: ['p1'], note: 'n' });
    const before = timelineOf([item('a', 0), original]);
    const { timeline, newIds, limited } = duplicateItems(before, ['b', 'a']);
    expect(limited).toBe(false);
    const copies = timeline.events.slice(2);
    expect(copies.map((i) => i.id)).toEqual(newIds);
    expect(newIds).not.toContain('a');
    expect(copies.map((i) => [i.start, i.end])).toEqual([
      [900000, null],
      [901000, 902000],
    ]);
    expect(copies[1].sourceEventId).toBeUndefined();
    expect('sourceEventId' in copies[1]).toBe(false);
    expect(copies[1].mentions).toEqual(['p1']);
    expect(copies[1].mentions).not.toBe(original.mentions);
  });

  it('duplicate the first items that fit and say so', () => {
    const before = filled(MAX_ITEMS_PER_TIMELINE - 2);
    const ids = ['i5', 'i1', 'i3'];
    const { timeline, newIds, limited } = duplicateItems(before, ids);
    expect(limited).toBe(true);
    expect(newIds).toHaveLength(2);
    expect(timeline.events.slice(-2).map((i) => i.start)).toEqual([1000 + 900000, 3000 + 900000]);
  });
});
