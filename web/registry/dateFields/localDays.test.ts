import { describe, expect, it } from 'vitest';
import { MAX_TIME, MIN_TIME } from '../../model/limits';
import { combineDayAndTime, dayBefore, dayOf, formatDay, minutesOfDay, monthGrid, parseTimeOfDay } from './localDays';
import { END_AFTER_START_MESSAGE, RANGE_TOO_LONG_MESSAGE, validateRange } from './validateRange';

describe('parseTimeOfDay', () => {
  it.each<[string, number | null]>([
    ['7:05', 7 * 60 + 5],
    ['23:59', 23 * 60 + 59],
    ['00:00', 0],
    [' 09:30 ', 9 * 60 + 30],
    ['24:00', null],
    ['7:5', null],
    ['07:60', null],
    ['123:00', null],
    ['7.05', null],
    ['', null],
    ['-1:00', null],
  ])('%j gives %s', (text, minutes) => {
    expect(parseTimeOfDay(text)).toBe(minutes);
  });
});

describe('monthGrid', () => {
  it.each<[number, number, string, string]>([
    // March 2024 begins on a Friday; April 2024 on a Monday; September 2024 on a Sunday.
    [2024, 2, '26.02.2024', '07.04.2024'],
    [2024, 3, '01.04.2024', '12.05.2024'],
    [2024, 8, '26.08.2024', '06.10.2024'],
  ])('%i-%i shows 42 days from a Monday', (year, month, first, last) => {
    const days = monthGrid(year, month);
    expect(days).toHaveLength(42);
    expect(formatDay(days[0]!)).toBe(first);
    expect(days[0]!.getDay()).toBe(1);
    expect(formatDay(days[41]!)).toBe(last);
    for (let i = 1; i < 42; i++) {
      expect(days[i]!.getDate()).not.toBe(days[i - 1]!.getDate());
      expect(days[i]!.getHours()).toBe(0);
    }
  });

  it('keeps years below 100 as written', () => {
    const days = monthGrid(50, 0);
    expect(days.some((d) => d.getFullYear() === 50 && d.getMonth() === 0 && d.getDate() === 1)).toBe(true);
    expect(days.every((d) => d.getFullYear() < 100)).toBe(true);
  });
});

describe('combineDayAndTime', () => {
  it('puts the minutes of the day on the local day', () => {
    const time = combineDayAndTime(new Date(2024, 2, 7, 15, 45), 9 * 60 + 5);
    expect(time).toBe(new Date(2024, 2, 7, 9, 5).getTime());
    expect(minutesOfDay(time!)).toBe(9 * 60 + 5);
  });

  it('refuses days outside the stored times and minutes beyond the day', () => {
    const early = new Date(2024, 0, 1);
    early.setFullYear(50);
    expect(combineDayAndTime(early, 0)).toBeNull();
    expect(combineDayAndTime(new Date(MAX_TIME + 2 * 86_400_000), 0)).toBeNull();
    expect(combineDayAndTime(new Date(MIN_TIME + 2 * 86_400_000), 0)).not.toBeNull();
    expect(combineDayAndTime(new Date(2024, 2, 7), 1440)).toBeNull();
    expect(combineDayAndTime(new Date(NaN), 0)).toBeNull();
  });

  it('steps days back across a month and a year', () => {
    expect(formatDay(dayBefore(dayOf(new Date(2024, 0, 1, 13).getTime())))).toBe('31.12.2023');
    expect(formatDay(dayBefore(new Date(2024, 2, 1)))).toBe('29.02.2024');
  });
});

describe('validateRange', () => {
  const start = new Date(2024, 0, 1).getTime();
  it.each<[string, number, string | null]>([
    ['exactly 730 days', start + 730 * 86_400_000, null],
    ['one millisecond more', start + 730 * 86_400_000 + 1, RANGE_TOO_LONG_MESSAGE],
    ['an equal end', start, END_AFTER_START_MESSAGE],
    ['an earlier end', start - 1, END_AFTER_START_MESSAGE],
    ['one minute', start + 60_000, null],
  ])('%s', (_, end, message) => {
    expect(validateRange(start, end)).toBe(message);
  });

  it('uses the texts the user reads', () => {
    expect(RANGE_TOO_LONG_MESSAGE).toBe('Zakres może mieć najwyżej 2 lata.');
    expect(END_AFTER_START_MESSAGE).toBe('Koniec musi być po początku.');
  });
});
