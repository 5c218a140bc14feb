import { describe, expect, it } from 'vitest';
import { THEMES } from '../ui/themes';
import { eventEl, personEl, photoEl, placeEl } from './cardFixtures';
import { cornerStampPlace, defaultStampText, effectiveStamp, fitStamp } from './stamps';

describe('stamps', () => {
  it.each([
    ['a photo on paper', photoEl(), true, THEMES.pd.photo.stamp, 'DOWÓD'],
    ['a photo on cork', photoEl(), false, THEMES.crime.photo.stamp, undefined],
    ['a basic person card on paper', personEl(), true, undefined, 'KARTOTEKA'],
    ['a full person card on paper', personEl({ display: 'full' }), true, undefined, undefined],
    ['a basic person card on cork', personEl(), false, undefined, undefined],
    ['an event card', eventEl(), true, undefined, undefined],
    ['a place card', placeEl(), false, undefined, 'MIEJSCE'],
  ])('the default of %s', (_name, element, paper, photoStamp, expected) => {
    expect(defaultStampText(element, paper, photoStamp)).toBe(expected);
  });

  it.each([
    ['the default in red without a stamp', undefined, 'DOWÓD', { text: 'DOWÓD', color: 'red' }],
    ['the own stamp over the default', { text: 'TAJNE', color: 'blue' }, 'DOWÓD', { text: 'TAJNE', color: 'blue' }],
    ['none when an own stamp is blank', { text: '   ', color: 'black' }, 'DOWÓD', null],
    ['none without a stamp or a default', undefined, undefined, null],
  ] as const)('%s', (_name, stamp, fallback, expected) => {
    expect(effectiveStamp(stamp, fallback)).toEqual(expected);
  });

  it('shrinks a 24-character stamp in a 150 wide box to size 11 with a frame of 138', () => {
    const place = cornerStampPlace('ABCDEFGHIJKLMNOPQRSTUVWX', { x: 0, y: 0, width: 150, height: 100 });
    expect(place?.fit).toEqual({ fontSize: 11, width: 138, height: 19 });
    expect(place?.maxWidth).toBe(138);
  });

  it.each([
    ['keeps the start size when the stamp fits', 'DOWÓD', 20, 200, { fontSize: 20, width: 92, height: 34 }],
    ['counts code points, not UTF-16 units', '😀😀', 20, 200, { fontSize: 20, width: 49, height: 34 }],
    ['gives an empty text the width of one character', '', 20, 200, { fontSize: 20, width: 35, height: 34 }],
    ['never makes the frame narrower than 40', 'ABCDEFGH', 20, 10, { fontSize: 11, width: 40, height: 19 }],
  ])('%s', (_name, text, start, maxWidth, expected) => {
    expect(fitStamp(text, start, maxWidth)).toEqual(expected);
  });

  it('stands in the bottom-right corner of the box, and not at all in a small box', () => {
    const place = cornerStampPlace('DOWÓD', { x: 10, y: 26, width: 220, height: 146 });
    expect(place).toMatchObject({ x: 10 + 220 - 92 / 2 - 6, y: 26 + 146 - 34 / 2 - 8 });
    expect(cornerStampPlace('DOWÓD', { x: 0, y: 0, width: 60, height: 100 })).toBeNull();
    expect(cornerStampPlace('DOWÓD', { x: 0, y: 0, width: 100, height: 40 })).toBeNull();
  });
});
