import { describe, expect, it } from 'vitest';
import { staggerMount } from './staggerMount';

const items = (count: number) => Array.from({ length: count }, (_, i) => ({ id: `c${i}`, at: i }));
// The view's centre lies at 10: c10 is nearest, then c9 and c11, ...
const distance = (item: { at: number }) => Math.abs(item.at - 10);
const ids = (list: readonly { id: string }[]) => list.map((item) => item.id);

describe('staggered mounting', () => {
  it('mounts a few newcomers at once, in the given order', () => {
    const plan = staggerMount(new Set(['c0']), items(5), new Set(), distance, 4);
    expect(ids(plan.items)).toEqual(['c0', 'c1', 'c2', 'c3', 'c4']);
    expect(plan.waiting).toBe(0);
  });

  it('mounts the batch nearest the centre first and keeps the given order, the mounted and the kept ones never waiting', () => {
    const plan = staggerMount(new Set(['c0', 'c19']), items(20), new Set(['c1']), distance, 3);
    expect(ids(plan.items)).toEqual(['c0', 'c1', 'c9', 'c10', 'c11', 'c19']);
    expect(plan.waiting).toBe(14);
    expect([...plan.ids].sort()).toEqual(['c0', 'c1', 'c10', 'c11', 'c19', 'c9']);
  });

  it('mounts everything after enough rounds, and forgets what left the list', () => {
    let mounted: ReadonlySet<string> = new Set(['gone']);
    let rounds = 0;
    for (;;) {
      const plan = staggerMount(mounted, items(20), new Set(), distance, 6);
      mounted = plan.ids;
      rounds += 1;
      if (plan.waiting === 0) break;
    }
    expect(rounds).toBe(4);
    expect(mounted.size).toBe(20);
    expect(mounted.has('gone')).toBe(false);
  });

  it('mounts at least half as many newcomers as are mounted already', () => {
    const all = items(100);
    const mounted = new Set(all.slice(0, 40).map((item) => item.id));
    const plan = staggerMount(mounted, all, new Set(), distance, 10);
    expect(plan.items).toHaveLength(60);
    expect(plan.waiting).toBe(40);
  });
});
