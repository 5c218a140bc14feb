import { describe, expect, it } from 'vitest';
import type { AnchorName, BoardElement } from '../model/boardRecords';
import { anchorLocal, anchorPoint, nearestAnchor, threadPinPoint, withAnchors } from './anchors';
import { mapWindowAt, noteAt, threadBetween } from './threadFixtures';

const near = (p: { x: number; y: number }) => ({ x: expect.closeTo(p.x, 9), y: expect.closeTo(p.y, 9) });

describe('anchor points', () => {
  it.each([
    ['nw', 12, 12],
    ['n', 100, 12],
    ['ne', 188, 12],
    ['e', 188, 50],
    ['se', 188, 88],
    ['s', 100, 88],
    ['sw', 12, 88],
    ['w', 12, 50],
  ])('%s lies at (%d, %d) inside a 200 × 100 element', (id, x, y) => {
    expect(anchorLocal({ width: 200, height: 100 }, id)).toEqual({ x, y });
  });

  it('turns with the element about its top-left corner', () => {
    const el = noteAt('a', { x: 10, y: 20 }, { width: 200, height: 100, rotation: 90 });
    // Local (188, 50) turned a quarter clockwise: (−50, 188) from the corner.
    expect(anchorPoint(el, 'e')).toEqual(near({ x: -40, y: 208 }));
  });
});

describe('nearestAnchor', () => {
  const el = (anchors?: AnchorName[]) =>
    noteAt('a', { x: 0, y: 0 }, { width: 200, height: 100, ...(anchors ? { anchors } : {}) });

  it('is null for an element without anchors, and the pin point stands in at (W/2, 12)', () => {
    expect(nearestAnchor(el(), { x: 500, y: 500 })).toBeNull();
    expect(threadPinPoint(el(), { x: 500, y: 500 })).toEqual({ x: 100, y: 12 });
  });

  it.each([
    ['the nearer one', ['n', 's'], { x: 100, y: 90 }, 's'],
    ['the earlier one on equal distance', ['n', 's'], { x: 100, y: 50 }, 'n'],
    ['the earlier one on equal distance, in list order', ['s', 'n'], { x: 100, y: 50 }, 's'],
    ['the only one, however far', ['w'], { x: 900, y: 900 }, 'w'],
  ] as const)('picks %s', (_name, anchors, point, expected) => {
    expect(nearestAnchor(el([...anchors]), point)).toBe(expected);
  });

  it('gives threads the nearest anchor point', () => {
    expect(threadPinPoint(el(['n', 'e']), { x: 400, y: 50 })).toEqual({ x: 188, y: 50 });
  });
});

describe('withAnchors', () => {
  const plain = noteAt('a');
  const anchored = noteAt('b', undefined, { anchors: ['n', 's'] });

  it('stores the ids in canonical order without repeats or unknown names', () => {
    expect(withAnchors(plain, ['w', 's', 'nw', 's', 'x']).anchors).toEqual(['nw', 's', 'w']);
  });

  it.each([
    ['null', null],
    ['an empty list', []],
  ])('removes the field for %s', (_name, ids) => {
    const result = withAnchors(anchored, ids);
    expect('anchors' in result).toBe(false);
    expect(withAnchors(plain, ids)).toBe(plain);
  });

  it('returns the same element when nothing changes', () => {
    expect(withAnchors(anchored, ['s', 'n'])).toBe(anchored);
  });

  it.each([
    ['a map window', mapWindowAt('m', 'map')],
    ['a thread', threadBetween('t', 'a', 'b')],
  ])('leaves %s unchanged', (_name, element) => {
    expect(withAnchors(element as BoardElement, ['n'])).toBe(element);
  });
});
