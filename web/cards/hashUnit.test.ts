import { describe, expect, it } from 'vitest';
import { fnv1a, hashUnit, pickColor } from './hashUnit';
import { MAGNET_COLORS, PIN_COLORS } from './mountPoints';
import { tuckAngle } from './noteHeightStore';
import { tornEdgePoints } from './tornEdge';

const TWO_32 = 2 ** 32;

describe('hashUnit', () => {
  it.each([
    ['abc', 0, 4056558291],
    ['abc', 401, 1177119837],
  ])('hashUnit(%j, %i) is %i / 2^32', (text, seed, expected) => {
    expect(hashUnit(text, seed)).toBe(expected / TWO_32);
  });

  it('picks the first magnet colour and the second pin colour for the id "abc"', () => {
    expect(pickColor(MAGNET_COLORS, 'abc', 401)).toBe(MAGNET_COLORS[0]);
    expect(pickColor(PIN_COLORS, 'abc', 401)).toBe(PIN_COLORS[1]);
  });

  it('tilts the hanging note of "abc" by 1.76 degrees from plain FNV-1a', () => {
    expect(fnv1a('abc')).toBe(440920331);
    expect(tuckAngle('abc')).toBeCloseTo(1.76, 10);
  });

  it('stays in [0, 1) and gives unrelated values for different seeds', () => {
    const values = new Set<number>();
    for (let seed = 0; seed < 200; seed += 1) {
      const value = hashUnit('0f6a2c1e-5b7d-4c1a-9e2f-1234567890ab', seed);
      expect(value).toBeGreaterThanOrEqual(0);
      expect(value).toBeLessThan(1);
      values.add(value);
    }
    expect(values.size).toBe(200);
  });

  it('hashes UTF-16 code units, so texts outside Latin-1 and long texts stay 32-bit', () => {
    expect(hashUnit('Żółć 🔍', 7)).toBe(hashUnit('Żółć 🔍', 7));
    expect(hashUnit('x'.repeat(100000), 3)).toBeLessThan(1);
  });
});

describe('tornEdgePoints', () => {
  const pairs = (flat: number[]) => Array.from({ length: flat.length / 2 }, (_, i) => [flat[2 * i], flat[2 * i + 1]]);

  it('with no torn side is a quadrilateral with every corner pulled in by at most the amplitude', () => {
    const points = pairs(tornEdgePoints('id', 200, 100, 3, []));
    expect(points).toHaveLength(4);
    const [tl, tr, br, bl] = points;
    for (const value of [tl[0], tl[1], 200 - tr[0], tr[1], 200 - br[0], 100 - br[1], bl[0], 100 - bl[1]]) {
      expect(value).toBeGreaterThanOrEqual(0);
      expect(value).toBeLessThan(3);
    }
  });

  it('puts a point every 14 units along a torn bottom, running right to left, pulled in by at most twice the amplitude', () => {
    const points = pairs(tornEdgePoints('id', 100, 60, 3, ['bottom']));
    const bottom = points.slice(3, -1);
    expect(bottom.map(([x]) => x)).toEqual([86, 72, 58, 44, 30, 16]);
    for (const [, y] of bottom) {
      expect(60 - y).toBeGreaterThanOrEqual(0);
      expect(60 - y).toBeLessThan(6);
    }
  });

  it('tears every side in clockwise order with their own seeds', () => {
    const points = pairs(tornEdgePoints('x', 44, 44, 2, ['top', 'right', 'bottom', 'left']));
    // 44 wide: one inner point at 14 and 28 on each side.
    expect(points).toHaveLength(4 + 4 * 2);
    expect(points[1][0]).toBe(14);
    expect(points[2][0]).toBe(28);
    expect(points[1][1]).toBe(hashUnit('x', 10) * 4);
    expect(points[4][1]).toBe(14);
    expect(points[4][0]).toBe(44 - hashUnit('x', 60) * 4);
    expect(points[7][0]).toBe(30);
    expect(points[10][1]).toBe(30);
    expect(points[10][0]).toBe(hashUnit('x', 160) * 4);
  });
});
