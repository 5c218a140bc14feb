import { describe, expect, it } from 'vitest';
import { THEMES } from '../ui/themes';
import { coffeeRing, paperNoteRuleYs } from './noteGeometry';
import { noteTagMetrics, noteTagSize } from './noteTagLayout';

describe('note slip size', () => {
  it('is at least 160 wide, its text 3 narrower on paper, in the theme’s note font unless given one', () => {
    expect(noteTagMetrics(120, THEMES.pd)).toMatchObject({ w: 160, tw: 141, size: 15, line: 18.75, family: 'Patrick Hand' });
    expect(noteTagMetrics(300, THEMES.crime, 2, 'courier-prime')).toMatchObject({
      w: 300,
      tw: 284,
      size: 30,
      line: 37.5,
      family: 'Courier Prime',
    });
  });

  const paper = noteTagMetrics(220, THEMES.pd);
  const cork = noteTagMetrics(220, THEMES.crime);
  const line = paper.line;

  it.each([
    ['one line while not measured', 0, false, paper, { overflow: false, shown: line, height: line + 16 }],
    ['six lines, not clickable', 6 * line, false, paper, { overflow: false, shown: 6 * line, height: 6 * line + 16 }],
    ['seven lines, cut to six', 7 * line, false, paper, { overflow: true, shown: 6 * line, height: 6 * line + 16 }],
    ['seven lines expanded', 7 * line, true, paper, { overflow: true, shown: 7 * line, height: 7 * line + 16 }],
    ['six lines on cork, 6 taller for the tape', 6 * line, false, cork, { overflow: false, shown: 6 * line, height: 6 * line + 22 }],
  ])('%s', (_name, f, expanded, metrics, expected) => {
    expect(noteTagSize(f, expanded, metrics)).toEqual(expected);
  });
});

describe('paper note and cork note', () => {
  it.each([
    [160, [58, 82, 106, 130]],
    [64, []],
    [65, [58]],
  ])('a paper note %i high has ruled lines at %j', (height, ys) => {
    expect(paperNoteRuleYs(height)).toEqual(ys);
  });

  it('keeps the coffee ring inside the note, its radius between 10 and 38', () => {
    for (const [w, h] of [
      [220, 160],
      [40, 30],
      [800, 600],
    ]) {
      const ring = coffeeRing('note-id', w, h);
      expect(ring.r).toBe(Math.max(10, Math.min(38, 0.18 * w, 0.22 * h)));
      expect(ring.cx).toBeGreaterThanOrEqual(ring.r);
      expect(ring.cx).toBeLessThanOrEqual(Math.max(ring.r, w - ring.r));
      expect(ring.cy).toBeGreaterThanOrEqual(0.45 * h);
      expect(ring.rotation).toBeLessThan(360);
    }
  });
});
