// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useStaggeredMount } from './useStaggeredMount';

const items = Array.from({ length: 400 }, (_, i) => ({ id: `c${i}`, at: i }));
const NONE: ReadonlySet<string> = new Set();
const distance = (item: { at: number }) => item.at;

function Mounted({ isHeld, seen }: { isHeld: () => boolean; seen: number[] }) {
  const mounted = useStaggeredMount(items, NONE, distance, isHeld);
  seen.push(mounted.length);
  return null;
}

/** Runs `count` animation frames. */
async function frames(count: number): Promise<void> {
  for (let i = 0; i < count; i += 1) {
    await act(async () => {
      await new Promise((done) => requestAnimationFrame(() => done(undefined)));
    });
  }
}

describe('the staggered mount while the view moves', () => {
  it('mounts no further batch while held and goes on when released', async () => {
    let held = true;
    const seen: number[] = [];
    render(<Mounted isHeld={() => held} seen={seen} />);
    const first = seen.at(-1);
    expect(first).toBeLessThan(items.length);
    await frames(5);
    expect(seen.at(-1)).toBe(first);

    held = false;
    for (let i = 0; i < 20 && seen.at(-1)! < items.length; i += 1) await frames(1);
    expect(seen.at(-1)).toBe(items.length);
  });
});
