import { describe, expect, it } from 'vitest';
import { paperNoteRuleYs } from './noteGeometry';
import { tornEdgePoints } from './tornEdge';
import { localBoxOf, MAX_DECORATION_REPEATS, repeatsWithin } from './visibleArea';

const pairs = (flat: number[]) => Array.from({ length: flat.length / 2 }, (_, i) => [flat[2 * i], flat[2 * i + 1]]);

describe('decoration that repeats with size', () => {
  it.each([
    ['a whole short run', 58, 24, 200, null, [58, 82, 106, 130, 154, 178]],
    ['only the part within the span', 58, 24, 1000, { from: 100, to: 160 }, [106, 130, 154]],
    ['nothing past the end', 58, 24, 100, { from: 90, to: 500 }, []],
    ['nothing for a step that is not positive', 0, 0, 100, null, []],
    ['nothing for an end that is not a number', 0, 10, Number.NaN, null, []],
  ])('repeats %s', (_label, start, step, end, span, expected) => {
    expect(repeatsWithin(start, step, end, span).map((repeat) => repeat.at)).toEqual(expected);
  });

  it('draws the ruled lines of a note 1e9 units high only near the view, and never more than the cap', () => {
    const all = paperNoteRuleYs(1e9);
    expect(all).toHaveLength(MAX_DECORATION_REPEATS);
    expect(all[0]).toBe(58);
    const visible = paperNoteRuleYs(1e9, { from: 500_000_000, to: 500_000_100 });
    expect(visible).toEqual([500_000_002, 500_000_026, 500_000_050, 500_000_074, 500_000_098]);
    // The lines near the view are those of the whole note: the pattern does not shift with the view.
    expect(visible.every((y) => (y - 58) % 24 === 0)).toBe(true);
  });

  it('tears only the visible part of a long side, with the same points the whole side has there', () => {
    const whole = pairs(tornEdgePoints('n', 2000, 100, 3, ['bottom']));
    const part = pairs(tornEdgePoints('n', 2000, 100, 3, ['bottom'], { x: { from: 500, to: 600 }, y: { from: 0, to: 100 } }));
    const inner = (points: number[][]) => points.slice(3, -1);
    expect(inner(part).map(([x]) => x)).toEqual([600, 586, 572, 558, 544, 530, 516, 502]);
    for (const point of inner(part)) expect(inner(whole)).toContainEqual(point);
    // The corners stay where they are.
    expect(part.slice(0, 3)).toEqual(whole.slice(0, 3));
    expect(part.at(-1)).toEqual(whole.at(-1));
  });

  it('tears at most the cap on a side, however long', () => {
    const points = pairs(tornEdgePoints('n', 40_000, 40_000, 3, ['top', 'right', 'bottom', 'left']));
    expect(points).toHaveLength(4 + 4 * MAX_DECORATION_REPEATS);
  });

  it('finds the part of a turned card that the view covers, in the card\'s own frame', () => {
    const box = localBoxOf({ x: 100, y: 100, rotation: 90 }, { x: 0, y: 0, width: 200, height: 300 });
    // Turned a quarter clockwise: the card's x runs down the board, its y to the left.
    expect(box.x.from).toBeCloseTo(-100);
    expect(box.x.to).toBeCloseTo(200);
    expect(box.y.from).toBeCloseTo(-100);
    expect(box.y.to).toBeCloseTo(100);
  });
});
