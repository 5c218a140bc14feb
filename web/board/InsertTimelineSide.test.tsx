// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { timelinesStore } from '../timelines/timelinesStore';
import { InsertTimelineSide } from './InsertTimelineSide';

afterEach(() => {
  cleanup();
  timelinesStore.setState({ timelines: {} });
});

function timelineOf(name: string, items: number): Timeline {
  return { ...newTimeline('c1', name), events: Array.from({ length: items }, (_, i) => newTimelineItem(i * 1000, '')) };
}

describe('the timeline chooser', () => {
  it('counts each timeline\'s items in the form their number takes', () => {
    const timelines = [timelineOf('A', 1), timelineOf('B', 3), timelineOf('C', 5), timelineOf('D', 22), timelineOf('E', 0)];
    timelinesStore.setState({ timelines: Object.fromEntries(timelines.map((timeline) => [timeline.id, timeline])) });
    render(<InsertTimelineSide caseId="c1" />);
    const list = screen.getByRole('group', { name: 'Osie czasu quovr' });
    expect([...list.querySelectorAll('small')].map((small) => small.textContent)).toEqual([
      '1 wydarzenie',
      '3 wydarzenia',
      '5 wydarzeń',
      '22 wydarzenia',
      '0 wydarzeń',
    ]);
  });
});
