import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  axisTicks,
  DAY_MS,
  formatTick,
  HOUR_MS,
  MAX_TICKS,
  MINUTE_MS,
  tickStepFor,
  timelineTicks,
  timeToX,
  xToTime,
} from './timeAxis';

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Warsaw';
});
afterAll(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
});

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();
const clock = (t: number) => formatTick(t, 'HH:mm');

describe('time and pixels', () => {
  it('maps times to x and back', () => {
    const view = { start: 1000, end: 3000 };
    expect(timeToX(view, 400, 2000)).toBe(200);
    expect(xToTime(view, 400, 100)).toBe(1500);
    expect(xToTime(view, 400, timeToX(view, 400, 2750))).toBe(2750);
  });
});

describe('tick steps', () => {
  it.each([
    ['one hour on 1200 px', HOUR_MS, 1200, 5 * MINUTE_MS, 'HH:mm', 100],
    ['one day on 1200 px', DAY_MS, 1200, 3 * HOUR_MS, 'DD.MM HH:mm', 150],
    ['730 days on 1000 px', 730 * DAY_MS, 1000, 7 * DAY_MS, 'DD.MM', 9.59],
    ['ten days on 1000 px', 10 * DAY_MS, 1000, DAY_MS, 'DD.MM', 100],
  ])('%s', (_label, span, width, stepMs, format, px) => {
    const view = { start: local(2024, 5, 6), end: local(2024, 5, 6) + span };
    expect(tickStepFor(view, width)).toEqual({ stepMs, format });
    const ticks = timelineTicks(view, width);
    expect(ticks[1].x - ticks[0].x).toBeCloseTo(px, 2);
  });

  it('labels 5-minute ticks of one hour as HH:mm, every one', () => {
    const start = local(2024, 5, 6, 9);
    const ticks = timelineTicks({ start, end: start + HOUR_MS }, 1200);
    expect(ticks).toHaveLength(13);
    expect(ticks.slice(0, 3).map((tick) => [tick.x, tick.label])).toEqual([
      [0, '09:00'],
      [100, '09:05'],
      [200, '09:10'],
    ]);
  });

  it('labels 3-hour ticks of a day with the date', () => {
    const start = local(2024, 5, 6);
    expect(timelineTicks({ start, end: start + DAY_MS }, 1200).map((tick) => tick.label)).toEqual([
      '06.05 00:00', '06.05 03:00', '06.05 06:00', '06.05 09:00', '06.05 12:00',
      '06.05 15:00', '06.05 18:00', '06.05 21:00', '07.05 00:00',
    ]);
  });

  it('puts 7-day ticks of 730 days on Mondays and labels every 9th', () => {
    // A Thursday.
    const start = local(2024, 3, 7, 15);
    const ticks = timelineTicks({ start, end: start + 730 * DAY_MS }, 1000);
    expect(ticks.every((tick) => new Date(tick.t).getDay() === 1 && new Date(tick.t).getHours() === 0)).toBe(true);
    expect(ticks[0].t).toBe(local(2024, 3, 11));
    const labelled = ticks.flatMap((tick, index) => (tick.label === '' ? [] : [index]));
    expect(labelled.slice(0, 3)).toEqual([0, 9, 18]);
    expect(ticks[0].label).toBe('11.03');
  });
});

describe('ticks across daylight-saving changes', () => {
  it('holds 02:00 and 02:30 twice in 30-minute ticks of the day the clocks go back', () => {
    const start = local(2024, 10, 27);
    const ticks = axisTicks({ start, end: start + 25 * HOUR_MS }, 30 * MINUTE_MS);
    const labels = ticks.map(clock);
    expect(labels.slice(3, 9)).toEqual(['01:30', '02:00', '02:30', '02:00', '02:30', '03:00']);
    expect(ticks.slice(1).every((t, i) => t - ticks[i] === 30 * MINUTE_MS)).toBe(true);
    expect(labels).toHaveLength(51);
  });

  it('does not fill the extra hour in 3-hour ticks', () => {
    const start = local(2024, 10, 27);
    const labels = axisTicks({ start, end: start + 25 * HOUR_MS }, 3 * HOUR_MS).map(clock);
    expect(labels).toEqual(['00:00', '03:00', '06:00', '09:00', '12:00', '15:00', '18:00', '21:00', '00:00']);
  });

  it.each([MINUTE_MS * 15, MINUTE_MS * 30, HOUR_MS, 3 * HOUR_MS])(
    'doubles no tick on the day the clocks go forward (step %d)',
    (step) => {
      const start = local(2024, 3, 31);
      const ticks = axisTicks({ start, end: start + 23 * HOUR_MS - 1 }, step);
      const labels = ticks.map(clock);
      expect(new Set(labels).size).toBe(labels.length);
      expect(ticks.slice(1).every((t, i) => t > ticks[i])).toBe(true);
      expect(labels).not.toContain('02:00');
    },
  );

  it('keeps day ticks on local midnight over both changes', () => {
    const start = local(2024, 3, 30);
    const ticks = axisTicks({ start, end: local(2024, 10, 29) }, DAY_MS);
    expect(ticks.every((t) => new Date(t).getHours() === 0 && new Date(t).getMinutes() === 0)).toBe(true);
    expect(ticks).toHaveLength(214);
  });
});

describe('tick bounds', () => {
  it('takes no tick before the start and none after the end', () => {
    const start = local(2024, 5, 6, 9, 7);
    const ticks = axisTicks({ start, end: local(2024, 5, 6, 9, 52) }, 10 * MINUTE_MS);
    expect(ticks.map(clock)).toEqual(['09:10', '09:20', '09:30', '09:40', '09:50']);
  });

  it.each([
    ['minutes over a year', { start: local(2024, 1, 1), end: local(2025, 1, 1) }, MINUTE_MS],
    ['days over 730 years', { start: local(1500, 1, 1), end: local(2230, 1, 1) }, DAY_MS],
  ])('stops at 2000 ticks: %s', (_label, view, step) => {
    expect(axisTicks(view, step)).toHaveLength(MAX_TICKS);
  });

  it.each([
    ['a start that is not a number', { start: Number.NaN, end: 1000 }],
    ['an infinite end', { start: 0, end: Infinity }],
    ['a start past what a date holds', { start: 9e15, end: 9.1e15 }],
  ])('gives no ticks for %s', (_label, view) => {
    expect(axisTicks(view, HOUR_MS)).toEqual([]);
    expect(axisTicks(view, DAY_MS)).toEqual([]);
  });

  it('stops where dates end', () => {
    const ticks = axisTicks({ start: 8.64e15 - 3 * DAY_MS, end: 8.64e15 + DAY_MS }, DAY_MS);
    expect(ticks.length).toBeLessThanOrEqual(3);
    expect(ticks.every(Number.isFinite)).toBe(true);
  });
});
