import type Konva from 'konva';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TimeRange } from '../model/boardRecords';
import { PICTURE_MARGIN } from './timelineItemsPicture';
import { HOLD_ITEM_LIMIT, TimelineViewHold, WHEEL_HOLD_MS } from './timelineViewHold';

vi.mock('react-dom', () => ({ flushSync: (run: () => void) => run() }));

const SIZE = { width: 800, height: 400 };

/** A hold over a stand-in items group and layer: what it pictures and draws is recorded. */
function holdOver(itemCount: number) {
  const drawListeners: (() => void)[] = [];
  const layer = {
    getCanvas: () => ({ getPixelRatio: () => 1 }),
    draw: vi.fn(),
    on: (_name: string, listener: () => void) => drawListeners.push(listener),
    off: vi.fn(),
  };
  const pictures: { x: number; width: number }[] = [];
  const items = {
    children: { length: itemCount },
    getLayer: () => layer,
    toCanvas: (config: { x: number; width: number }) => {
      pictures.push({ x: config.x, width: config.width });
      return { id: pictures.length } as unknown as HTMLCanvasElement;
    },
  };
  const state = { view: { start: 0, end: 8000 } as TimeRange };
  const hold = new TimelineViewHold({
    items: () => items as unknown as Konva.Group,
    view: () => state.view,
    size: () => SIZE,
  });
  hold.watch(layer as unknown as Konva.Layer);
  const drawn = () => drawListeners.forEach((listener) => listener());
  return { hold, layer, pictures, state, drawn };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('TimelineViewHold', () => {
  it('does not hold a view with fewer items drawn than the limit', () => {
    const { hold, pictures } = holdOver(HOLD_ITEM_LIMIT - 1);
    hold.begin();
    hold.wheel();
    expect(hold.current()).toBeNull();
    expect(pictures).toEqual([]);
  });

  it('holds the view it began at, pictured with the margin, until the gesture ends', () => {
    const { hold, pictures, state } = holdOver(HOLD_ITEM_LIMIT);
    const heard = vi.fn();
    hold.subscribe(heard);
    const began = state.view;
    hold.begin();
    state.view = { start: 1000, end: 9000 };
    hold.begin();
    expect(hold.current()?.view).toBe(began);
    expect(pictures).toEqual([{ x: -PICTURE_MARGIN, width: SIZE.width + 2 * PICTURE_MARGIN }]);
    expect(hold.current()?.picture).toMatchObject({ view: began, ...SIZE });
    hold.end();
    expect(hold.current()).toBeNull();
    expect(heard).toHaveBeenCalledTimes(2);
  });

  it('ends a wheel hold once the wheel has rested, each notch putting the end off', () => {
    const { hold } = holdOver(HOLD_ITEM_LIMIT);
    hold.wheel();
    vi.advanceTimersByTime(WHEEL_HOLD_MS - 10);
    hold.wheel();
    vi.advanceTimersByTime(WHEEL_HOLD_MS - 10);
    expect(hold.current()).not.toBeNull();
    vi.advanceTimersByTime(10);
    expect(hold.current()).toBeNull();
  });

  it('uses the picture prepared at rest while the view is unchanged, and takes a new one after a change', () => {
    const { hold, pictures, state, drawn } = holdOver(HOLD_ITEM_LIMIT);
    drawn();
    vi.runAllTimers();
    expect(pictures).toHaveLength(1);
    hold.begin();
    expect(pictures).toHaveLength(1);
    hold.end();

    drawn();
    // The first draw after a gesture prepares at once; a view set meanwhile makes that picture stale.
    vi.advanceTimersByTime(0);
    expect(pictures).toHaveLength(2);
    state.view = { start: 500, end: 8500 };
    hold.begin();
    expect(pictures).toHaveLength(3);
    expect(hold.current()?.picture?.view).toBe(state.view);
  });

  it('does not prepare a picture from the draws made while held', () => {
    const { hold, pictures, drawn } = holdOver(HOLD_ITEM_LIMIT);
    hold.begin();
    drawn();
    vi.runAllTimers();
    expect(pictures).toHaveLength(1);
  });

  it('lets a press end the hold at once and draws the items before the press is hit-tested', () => {
    const { hold, layer } = holdOver(HOLD_ITEM_LIMIT);
    hold.release();
    expect(layer.draw).not.toHaveBeenCalled();
    hold.wheel();
    hold.release();
    expect(hold.current()).toBeNull();
    expect(layer.draw).toHaveBeenCalledTimes(1);
  });
});
