import { describe, expect, it } from 'vitest';
import { eventDisplayTitle } from './eventDisplayTitle';
import { formatEventWhen, formatWhen } from './formatWhen';

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();

describe('formatWhen', () => {
  it.each<[string, number | null, number | null, string]>([
    ['no start', null, null, 'Bez daty'],
    ['an end without a start', null, local(2024, 3, 7, 9), 'Bez daty'],
    ['a start alone', local(2024, 3, 7, 9, 0), null, '07.03.2024 09:00'],
    ['a range within one day', local(2024, 3, 7, 9, 0), local(2024, 3, 7, 11, 30), '07.03.2024 09:00 – 11:30'],
    ['a range across midnight', local(2024, 3, 7, 22, 0), local(2024, 3, 8, 2, 0), '07.03.2024 22:00 – 08.03.2024 02:00'],
    ['a range into the next year', local(2024, 12, 31, 23, 0), local(2025, 1, 1, 1, 0), '31.12.2024 23:00 – 01.01.2025 01:00'],
  ])('%s', (_, start, end, text) => {
    expect(formatWhen(start, end)).toBe(text);
    expect(formatEventWhen({ start, end })).toBe(text);
  });

  it('takes its parts from the given function', () => {
    const parts = (t: number) => ({ date: `D${t}`, time: `T${t}` });
    expect(formatWhen(1, 2, parts)).toBe('D1 T1 – D2 T2');
    expect(formatWhen(1, 1, (t) => ({ date: 'same', time: `T${t}` }))).toBe('same T1 – T1');
  });
});

describe('eventDisplayTitle', () => {
  it.each([
    ['  Napad na bank ', 'Napad na bank'],
    ['', 'Wydarzenie'],
    [' \t\n', 'Wydarzenie'],
  ])('shows %j as %j', (title, shown) => {
    expect(eventDisplayTitle({ title })).toBe(shown);
  });
});
