import { afterEach, describe, expect, it } from 'vitest';
import { dateTimeParts, formatDateTime, pad2, parseDateTime } from './dateTime';

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();

describe('formatDateTime', () => {
  it.each<[number, string]>([
    [local(2024, 3, 7, 9, 5), '07.03.2024 09:05'],
    [local(2024, 12, 31, 23, 59), '31.12.2024 23:59'],
    [local(1000, 1, 1, 0, 0), '01.01.1000 00:00'],
  ])('shows %s as %s in local time', (time, text) => {
    expect(formatDateTime(time)).toBe(text);
    expect(formatDateTime(time).slice(-5)).toBe(dateTimeParts(time).time);
  });

  it('drops seconds and milliseconds', () => {
    expect(formatDateTime(local(2024, 3, 7, 9, 5) + 59_999)).toBe('07.03.2024 09:05');
  });

  it('splits into date and time of day', () => {
    expect(dateTimeParts(local(2024, 1, 2, 3, 4))).toEqual({ date: '02.01.2024', time: '03:04' });
    expect(pad2(7)).toBe('07');
    expect(pad2(12)).toBe('12');
  });
});

describe('parseDateTime', () => {
  it.each<[string, number]>([
    ['7.3.2024 9:05', local(2024, 3, 7, 9, 5)],
    ['07.03.2024 09:05', local(2024, 3, 7, 9, 5)],
    ['07.03.2024  09:05', local(2024, 3, 7, 9, 5)],
    ['  29.02.2024 23:59 ', local(2024, 2, 29, 23, 59)],
    ['01.01.1000 00:00', local(1000, 1, 1)],
  ])('reads %j', (text, time) => {
    expect(parseDateTime(text)).toBe(time);
  });

  it.each([
    '7.3.24 9:05',
    '7.3.2024 9:5',
    '30.02.2024 10:00',
    '31.02.2024 10:00',
    '29.02.2023 10:00',
    '1.1.0999 10:00',
    '07.03.2024 24:00',
    '07.03.2024 07:60',
    '07.03.2024',
    '07.03.2024T09:05',
    '07.03.2024\t09:05',
    '007.03.2024 09:05',
    '07.13.2024 09:05',
    '00.03.2024 09:05',
    '07.03.2024 09:05:00',
    '',
  ])('refuses %j', (text) => {
    expect(parseDateTime(text)).toBeNull();
  });

  it('reads back what it shows', () => {
    const time = local(2031, 11, 5, 17, 42);
    expect(parseDateTime(formatDateTime(time))).toBe(time);
  });
});

describe('parseDateTime across daylight-saving changes', () => {
  const zone = process.env.TZ;
  afterEach(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });

  it('refuses a skipped local time and reads a repeated one', () => {
    process.env.TZ = 'Europe/Warsaw';
    expect(parseDateTime('31.03.2024 02:30')).toBeNull();
    expect(parseDateTime('31.03.2024 03:00')).toBe(Date.UTC(2024, 2, 31, 1, 0));
    expect(parseDateTime('27.10.2024 02:30')).not.toBeNull();
  });
});
