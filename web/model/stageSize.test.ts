import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Registry = typeof import('./stageSize');
let registry: Registry;

beforeEach(async () => {
  vi.resetModules();
  vi.useFakeTimers();
  registry = await import('./stageSize');
});

afterEach(() => vi.useRealTimers());

// Runs what waits for the next frame.
const nextFrame = () => vi.advanceTimersByTime(20);

describe('stage size', () => {
  it('starts at 1200 x 800 and finds the board point under the stage centre', () => {
    expect(registry.getStageSize()).toEqual({ width: 1200, height: 800 });
    expect(registry.viewportCenter({ x: 100, y: -50, scale: 2 })).toEqual({ x: 250, y: 225 });
  });

  it('ignores sizes that are not positive or that repeat, and tells listeners on the next frame', () => {
    const listener = vi.fn();
    const unsubscribe = registry.subscribeStageSize(listener);
    registry.setStageSize(0, 500);
    registry.setStageSize(1200, 800);
    registry.setStageSize(Number.NaN, 10);
    nextFrame();
    expect(listener).not.toHaveBeenCalled();

    registry.setStageSize(1000, 600);
    expect(registry.getStageSize()).toEqual({ width: 1000, height: 600 });
    expect(listener).not.toHaveBeenCalled();
    nextFrame();
    expect(listener).toHaveBeenCalledWith({ width: 1000, height: 600 });
    expect(registry.viewportCenter({ x: 0, y: 0, scale: 1 })).toEqual({ x: 500, y: 300 });

    unsubscribe();
    registry.setStageSize(900, 600);
    nextFrame();
    expect(listener).toHaveBeenCalledTimes(1);
  });
});
