import { describe, expect, it } from 'vitest';
import { livePatcher } from './livePatch';

describe('live patch', () => {
  it('records a non-live patch always and only the first live patch of each series', () => {
    const steps: [unknown, boolean][] = [];
    const live = { current: false };
    const { patch, endLive } = livePatcher((changes, record) => steps.push([changes, record]), live);
    patch({ a: 1 });
    patch({ a: 2 }, true);
    patch({ a: 3 }, true);
    patch({ a: 4 }, true);
    endLive();
    patch({ a: 5 }, true);
    patch({ a: 6 });
    patch({ a: 7 }, true);
    expect(steps.map(([, record]) => record)).toEqual([true, true, false, false, true, true, true]);
    expect(live.current).toBe(true);
  });
});
