import { beforeEach, describe, expect, it, vi } from 'vitest';

type Viewport = typeof import('./canvasViewport');
type Stage = typeof import('../model/stageSize');
let registry: Viewport;
let stage: Stage;

beforeEach(async () => {
  vi.resetModules();
  stage = await import('../model/stageSize');
  registry = await import('./canvasViewport');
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
    stage.setStageSize(1000, 600);
    const insets = { left: 64, top: 0, right: 280, bottom: 100 };
    const view = registry.centerViewOn({ x: 5, y: 5, scale: 2 }, { x: 100, y: 50 }, insets);
    expect(view).toEqual({ scale: 2, x: 64 + 328 - 200, y: 250 - 100 });
    expect(registry.centerViewOn({ x: 0, y: 0, scale: 1 }, { x: 0, y: 0 }, registry.NO_INSETS)).toEqual({ scale: 1, x: 500, y: 300 });
  });
});

