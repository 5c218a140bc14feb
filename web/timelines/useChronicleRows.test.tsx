// @vitest-environment jsdom
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import type { ChronicleFilter } from '../model/boardRecords';
import type { Timeline } from '../model/registryRecords';
import { newCaseEvent, newTimeline, newTimelineItem } from '../model/recordFactories';
import { caseEventsStore } from '../registry/caseEventsStore';
import { registerDocStore } from '../model/docStores';
import { useChronicleRows } from './useChronicleRows';

const stops: (() => void)[] = [];
const NO_FILTER: ChronicleFilter = {};

function timelineWithItem(start: number): Timeline {
  return { ...newTimeline('A'), id: 't', events: [{ ...newTimelineItem(start, 'Inne'), id: 'i' }] };
}

beforeEach(() => {
  caseEventsStore.setState({ events: { e: { ...newCaseEvent('A', { id: 'e', start: 2000 }) } } });
});

afterEach(() => {
  cleanup();
  while (stops.length > 0) stops.pop()!();
});

describe('useChronicleRows', () => {
  it('lists timeline items once the timelines store registers, and follows it', () => {
    const { result } = renderHook(() => useChronicleRows('A', NO_FILTER, true));
    expect(result.current.map((r) => r.key)).toEqual(['e:e']);

    const timelines = createStore(() => ({ timelines: { t: timelineWithItem(1000) } }));
    act(() => void stops.push(registerDocStore('timelines', timelines)));
    expect(result.current.map((r) => r.key)).toEqual(['t:t:i', 'e:e']);

    act(() => timelines.setState({ timelines: { t: timelineWithItem(3000) } }));
    expect(result.current.map((r) => r.key)).toEqual(['e:e', 't:t:i']);

    act(() => caseEventsStore.getState().updateEvent('e', { start: 4000 }));
    expect(result.current.map((r) => r.key)).toEqual(['t:t:i', 'e:e']);
  });

  it('keeps the same rows while nothing it reads changes', () => {
    const timelines = createStore(() => ({ timelines: { t: timelineWithItem(1000) } }));
    stops.push(registerDocStore('timelines', timelines));
    const { result, rerender } = renderHook(({ include }) => useChronicleRows('A', NO_FILTER, include), {
      initialProps: { include: false },
    });
    const first = result.current;
    act(() => timelines.setState({ timelines: { t: timelineWithItem(5000) } }));
    rerender({ include: false });
    expect(result.current).toBe(first);
    rerender({ include: true });
    expect(result.current.map((r) => r.key)).toEqual(['e:e', 't:t:i']);
  });
});
