import { describe, expect, it } from 'vitest';
import type { RestingThread } from './restingThread';
import { restingThreadAt } from './restingThreadAt';

function straight(id: string, path: number[], patch: Partial<RestingThread> = {}): RestingThread {
  return {
    id, path, sag: false, pieces: null, faint: false, color: '#c0392b', width: 2, showsLine: true, label: '',
    labelAt: { x: 0, y: 0 }, pins: [], ...patch,
  };
}

const across = straight('across', [0, 0, 50, 0, 100, 0]);
const crossing = straight('crossing', [50, -50, 50, 0, 50, 50]);
// Left out between x 0 and 40 (inside a card).
const cut = straight('cut', [0, 100, 50, 100, 100, 100], {
  pieces: [
    { inside: true, pts: [0, 100, 40, 100], t0: 0, t1: 0.4 },
    { inside: false, pts: [40, 100, 100, 100], t0: 0.4, t1: 1 },
  ],
});
const hanging = straight('hanging', [0, 200, 100, 260, 200, 200], { sag: true });
const labelOnly = straight('label', [0, 300, 50, 300, 100, 300], { showsLine: false });

describe('restingThreadAt', () => {
  const threads = [across, crossing, cut, hanging, labelOnly];
  it.each([
    ['on a line', { x: 20, y: 3 }, 'across'],
    ['where two cross: the later one', { x: 50, y: 0 }, 'crossing'],
    ['beyond the hit width (6 on each side)', { x: 20, y: 7 }, null],
    ['on the piece left out inside a card', { x: 20, y: 100 }, null],
    ['on the piece drawn', { x: 70, y: 101 }, 'cut'],
    ['on the lowest point of a hanging thread', { x: 100, y: 230 }, 'hanging'],
    ['on its chord, far above the curve', { x: 100, y: 200 }, null],
    ['on a pass that draws only the label', { x: 50, y: 300 }, null],
  ])('%s', (_name, point, expected) => {
    expect(restingThreadAt(threads, point)?.id ?? null).toBe(expected);
  });

  it('widens the reach by the slack', () => {
    expect(restingThreadAt([across], { x: 20, y: 7 }, 1.5)?.id).toBe('across');
  });
});
