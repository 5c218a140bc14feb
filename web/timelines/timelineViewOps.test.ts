import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { MAX_TIMELINE_SPAN_MS, MIN_TIMELINE_SPAN_MS } from '../model/limits';
import { newTimelineItem } from '../model/recordFactories';
import { HOUR_MS, xToTime } from './timeAxis';
import { clampSpan, fitTimelineView, panTimelineView, todayRange, zoomTimelineAt } from './timelineViewOps';

const T0 = Date.UTC(2024, 4, 6, 12);
const span = (view: { start: number; end: number }) => view.end - view.start;

describe('zoom', () => {
  it.each([
    ['in from one minute', MIN_TIMELINE_SPAN_MS, -120],
    ['out from 730 days', MAX_TIMELINE_SPAN_MS, 3],
  ])('changes nothing one notch %s', (_label, width, deltaY) => {
    const view = { start: T0, end: T0 + width };
    expect(zoomTimelineAt(view, 800, 300, deltaY)).toEqual(view);
  });

  it.each([
    ['out', 1, HOUR_MS * 1.25],
    ['out by a large delta, still one notch', 900, HOUR_MS * 1.25],
    ['in', -1, HOUR_MS / 1.25],
  ])('zooms %s keeping the time under the pointer', (_label, deltaY, expected) => {
    const view = { start: T0, end: T0 + HOUR_MS };
    const next = zoomTimelineAt(view, 800, 200, deltaY);
    expect(span(next)).toBeCloseTo(expected, 3);
    expect(xToTime(next, 800, 200)).toBeCloseTo(xToTime(view, 800, 200), 3);
  });

  it.each([0, Number.NaN])('leaves the view as it is for a delta of %d', (deltaY) => {
    const view = { start: T0, end: T0 + HOUR_MS };
    expect(zoomTimelineAt(view, 800, 200, deltaY)).toBe(view);
  });

  it('keeps a finite view on a canvas without width', () => {
    const next = zoomTimelineAt({ start: T0, end: T0 + HOUR_MS }, 0, 0, 1);
    expect(next).toEqual({ start: T0, end: T0 + HOUR_MS * 1.25 });
  });

  it('clamps spans to one minute .. 730 days', () => {
    expect(clampSpan(1)).toBe(MIN_TIMELINE_SPAN_MS);
    expect(clampSpan(1e15)).toBe(MAX_TIMELINE_SPAN_MS);
    expect(clampSpan(HOUR_MS)).toBe(HOUR_MS);
  });
});

describe('pan', () => {
  it('shows earlier times when dragged to the right', () => {
    expect(panTimelineView({ start: T0, end: T0 + HOUR_MS }, 600, 150)).toEqual({
      start: T0 - HOUR_MS / 4,
      end: T0 + (3 * HOUR_MS) / 4,
    });
  });
});

describe('fit', () => {
  const point = (start: number) => newTimelineItem(start, 'Inne', '#95a5a6');

  it('gives nothing without items', () => {
    expect(fitTimelineView([])).toBeNull();
  });

  it('gives one hour centred on a single point', () => {
    expect(fitTimelineView([point(T0)])).toEqual({ start: T0 - HOUR_MS / 2, end: T0 + HOUR_MS / 2 });
  });

  it('gives 12 hours around items spread over 10 hours, ends of ranges included', () => {
    const range = { ...point(T0 + 4 * HOUR_MS), end: T0 + 10 * HOUR_MS };
    expect(fitTimelineView([point(T0), range])).toEqual({ start: T0 - HOUR_MS, end: T0 + 11 * HOUR_MS });
  });

  it('shows at most 730 days', () => {
    const view = fitTimelineView([point(T0), point(T0 + 2 * MAX_TIMELINE_SPAN_MS)]);
    expect(view && span(view)).toBe(MAX_TIMELINE_SPAN_MS);
  });
});

describe('todayRange', () => {
  const zone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = 'Europe/Warsaw';
  });
  afterAll(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  // Dates as [month, day, hour, minute] in 2024, read once the zone is set.
  it.each([
    ['an ordinary day', [4, 6, 15, 42], 24],
    ['the day the clocks go forward (31.03.2024)', [2, 31, 12, 0], 23],
    ['the day the clocks go back, just before midnight', [9, 27, 23, 59], 25],
  ])('is the local day from midnight to midnight on %s', (_, [month, day, hour, minute], hours) => {
    const range = todayRange(new Date(2024, month, day, hour, minute).getTime());
    expect(range.start).toBe(new Date(2024, month, day).getTime());
    expect(range.end - range.start).toBe(hours * 3600000);
    expect(new Date(range.end).getHours()).toBe(0);
  });
});
