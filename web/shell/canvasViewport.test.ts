import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

type Registry = typeof import('./canvasViewport');
let registry: Registry;

beforeEach(async () => {
  vi.resetModules();
  vi.useFakeTimers();
  registry = await import('./canvasViewport');
});

afterEach(() => vi.useRealTimers());

// Runs what waits for the next frame.
const nextFrame = () => vi.advanceTimersByTime(20);

describe('canvas-viewport registry', () => {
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

describe('view insets and centring', () => {
  it.each([
    [1099, true, 28],
    [1099, false, 280],
    [1100, true, 0],
    [1100, false, 0],
  ])('covers the right %i px window with the panel collapsed %s: right %i', (width, collapsed, right) => {
    expect(registry.viewInsets(width, collapsed)).toEqual({ left: 64, top: 0, right, bottom: 0 });
  });

  it('shows a point at the centre of the stage area inside the insets, keeping the scale', () => {
    registry.setStageSize(1000, 600);
    const insets = { left: 64, top: 0, right: 280, bottom: 100 };
    const view = registry.centerViewOn({ x: 5, y: 5, scale: 2 }, { x: 100, y: 50 }, insets);
    expect(view).toEqual({ scale: 2, x: 64 + 328 - 200, y: 250 - 100 });
    expect(registry.centerViewOn({ x: 0, y: 0, scale: 1 }, { x: 0, y: 0 }, registry.NO_INSETS)).toEqual({ scale: 1, x: 500, y: 300 });
  });
});

