import { describe, expect, it } from 'vitest';
import { MAX_TEXT_LENGTH } from '../model/limits';
import { formatMomentTime, parseMomentsText, parseMomentTime, sortMoments, visibleMoments } from './moments';

describe('parseMomentTime', () => {
  it.each([
    ['90', 90],
    ['1:30', 90],
    ['1:02:03', 3723],
    ['1:5:00', 3900],
    ['  0:07 ', 7],
    ['999:59:59', 3599999],
    ['1:60', null],
    ['', null],
    ['1:2:3:4', null],
    ['1:-2', null],
    ['1.5', null],
    ['１:30', null],
    ['1000:00:00', null],
    ['3600000', null],
    ['99999999999999999999', null],
  ])('%j gives %j', (text, expected) => {
    expect(parseMomentTime(text)).toBe(expected);
  });
});

describe('formatMomentTime', () => {
  it.each([
    [0, '0:00'],
    [59.9, '0:59'],
    [65, '1:05'],
    [3599, '59:59'],
    [3600, '1:00:00'],
    [3723, '1:02:03'],
    [-5, '0:00'],
  ])('%f gives %s', (seconds, expected) => {
    expect(formatMomentTime(seconds)).toBe(expected);
  });
});

describe('parseMomentsText', () => {
  it('takes the lines it can read, sorted by time, and skips the rest', () => {
    expect(parseMomentsText('0:05 — Start\nbez czasu\r\n1:00:00: Koniec')).toEqual([
      { t: 5, label: 'Start' },
      { t: 3600, label: 'Koniec' },
    ]);
  });

  it.each([
    ['1:05 - Wjazd', { t: 65, label: 'Wjazd' }],
    ['12:30 strzały', { t: 750, label: 'strzały' }],
    ['12', { t: 12, label: '' }],
    ['  2:00 –   ucieczka  ', { t: 120, label: 'ucieczka' }],
    ['3:00:alarm', { t: 180, label: 'alarm' }],
  ])('%j', (line, moment) => {
    expect(parseMomentsText(line)).toEqual([moment]);
  });

  it.each(['12abc wjazd', '1:60 zły czas', 'o 12:00', ''])('skips %j', (line) => {
    expect(parseMomentsText(line)).toEqual([]);
  });

  it('keeps the line order of equal times and cuts long labels', () => {
    const long = 'x'.repeat(MAX_TEXT_LENGTH + 10);
    const moments = parseMomentsText(`1:00 drugi\n0:30 pierwszy\n1:00 trzeci\n0:01 ${long}`);
    expect(moments.map((m) => m.label.slice(0, 8))).toEqual(['x'.repeat(8), 'pierwszy', 'drugi', 'trzeci']);
    expect(moments[0].label).toHaveLength(MAX_TEXT_LENGTH);
  });

  it('sortMoments returns a new list and leaves the given one alone', () => {
    const given = Object.freeze([{ t: 2, label: 'b' }, { t: 1, label: 'a' }]);
    expect(sortMoments(given)).toEqual([{ t: 1, label: 'a' }, { t: 2, label: 'b' }]);
  });
});

describe('visibleMoments', () => {
  const moments = [5, 65, 3723, 4000, 4100].map((t, i) => ({ t, label: i === 1 ? '' : `m${i}` }));

  it.each([
    [38, 17, ['0:05 m0', '1:05'], '+3'],
    [16, 17, [], '+5'],
    [200, 17, ['0:05 m0', '1:05', '1:02:03 m2'], '+2'],
  ])('in %i units at %i per line', (height, line, lines, more) => {
    expect(visibleMoments({ moments }, height, line)).toEqual({ lines, more });
  });

  it('has no "more" label when everything is shown', () => {
    expect(visibleMoments({ moments: moments.slice(0, 2) }, 100, 17).more).toBeNull();
  });
});
