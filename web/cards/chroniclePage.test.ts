import { afterEach, describe, expect, it } from 'vitest';
import { chronicleCardLayout, chronicleRowsThatFit } from '../timelines/chronicleCardLayout';
import {
  chroniclePage,
  chronicleScrollStore,
  chronicleScrollText,
  chronicleWheelOffset,
  setChronicleScroll,
} from './chroniclePage';

const rows = (n: number) => Array.from({ length: n }, (_, i) => i);

afterEach(() => chronicleScrollStore.setState({}, true));

describe('a chronicle card of 320 × 360 on paper with 10 events and the add row', () => {
  const layout = chronicleCardLayout(320, true, 1);
  const fit = chronicleRowsThatFit(360, layout);
  const all = rows(11);

  it('fits 5 rows and shows the first 5 as "1–5 z 11"', () => {
    expect(fit).toBe(5);
    const page = chroniclePage(all, fit, 0, false);
    expect(page.rows).toEqual([0, 1, 2, 3, 4]);
    expect(chronicleScrollText(page.offset, page.rows.length, all.length)).toBe('1–5 z 11');
  });

  it('a wheel step of deltaY 100 moves 2 rows down, to "3–7 z 11"', () => {
    const offset = chronicleWheelOffset(0, 100, all.length, fit);
    const page = chroniclePage(all, fit, offset, false);
    expect(chronicleScrollText(page.offset, page.rows.length, all.length)).toBe('3–7 z 11');
  });

  it('never scrolls past 6, nor above the first row', () => {
    let offset = 0;
    for (let i = 0; i < 10; i++) offset = chronicleWheelOffset(offset, 240, all.length, fit);
    expect(offset).toBe(6);
    setChronicleScroll('c', chronicleWheelOffset(1, -500, all.length, fit));
    expect(chronicleScrollStore.getState().c).toBe(0);
  });

  it('in export mode (no add row) shows the first 4 rows and 6 more', () => {
    expect(chroniclePage(rows(10), fit, 3, true)).toEqual({ rows: [0, 1, 2, 3], offset: 0, more: 6 });
  });
});

describe('chroniclePage', () => {
  it.each([
    ['a stored offset beyond the rows is clamped, not stored back', 8, 3, 9, false, [5, 6, 7], 5],
    ['a negative offset counts as 0', 8, 3, -2, false, [0, 1, 2], 0],
    ['fewer rows than fit', 2, 5, 4, false, [0, 1], 0],
    ['every row in an export when they fit', 5, 5, 0, true, [0, 1, 2, 3, 4], 0],
  ])('%s', (_name, count, fit, offset, exporting, shown, first) => {
    const page = chroniclePage(rows(count), fit, offset, exporting);
    expect(page.rows).toEqual(shown);
    expect(page.offset).toBe(first);
    expect(page.more).toBe(0);
  });

  it('turns small and large wheel turns into whole rows', () => {
    expect(chronicleWheelOffset(2, 3, 20, 5)).toBe(3);
    expect(chronicleWheelOffset(2, -3, 20, 5)).toBe(1);
    expect(chronicleWheelOffset(2, 300, 20, 5)).toBe(7);
  });
});
