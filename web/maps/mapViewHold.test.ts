import { describe, expect, it } from 'vitest';
import { holdStep, restedHold, shotPlacement, type HoldState, type ItemsShot, type ItemsView } from './mapViewHold';

const shapes = ['shapes'];
const view = (x: number, y: number, scale = 1): ItemsView => ({ origin: { x, y }, scale });

/** The states after each view in turn, from no state. */
function run(views: ItemsView[], deps: readonly unknown[] = [shapes]): HoldState[] {
  const states: HoldState[] = [];
  let state: HoldState | null = null;
  for (const live of views) {
    state = holdStep(state, deps, live);
    states.push(state);
  }
  return states;
}

describe('holdStep', () => {
  it('holds the items where they were laid out from the first change of the view until it rests', () => {
    const [still, same, panned, zoomed] = run([view(0, 0), view(0, 0), view(10, 5), view(40, 30, 2)]);
    expect(same).toBe(still);
    expect(still).toMatchObject({ laid: view(0, 0), held: false });
    expect(panned).toMatchObject({ laid: view(0, 0), held: true });
    expect(zoomed).toBe(panned);
    const rested = restedHold(zoomed, view(40, 30, 2));
    expect(rested).toMatchObject({ laid: view(40, 30, 2), held: false });
    expect(restedHold(rested, view(40, 30, 2))).toBe(rested);
  });

  it('lays the items out at the live view when anything else changes, held or not', () => {
    const [, held] = run([view(0, 0), view(10, 0)]);
    const changed = holdStep(held, [['other shapes']], view(20, 0));
    expect(changed).toMatchObject({ laid: view(20, 0), held: false });
  });
});

describe('shotPlacement', () => {
  const shot = (x: number, y: number, width: number, height: number, scale: number): ItemsShot => ({
    canvas: {} as HTMLCanvasElement,
    x,
    y,
    width,
    height,
    scale,
  });

  it.each([
    ['a pan moves it by the change of the origin', shot(-256, -256, 1792, 1280, 1), view(30, -20), { x: -286, y: -236, width: 1792, height: 1280 }],
    ['a zoom in scales it about the frame origin', shot(100, 200, 400, 300, 1), view(150, 350, 2), { x: 50, y: 50, width: 800, height: 600 }],
    ['a zoom out shrinks it', shot(100, 200, 400, 300, 2), view(0, 0, 1), { x: 50, y: 100, width: 200, height: 150 }],
  ])('%s', (_name, picture, live, placed) => {
    expect(shotPlacement(picture, live)).toEqual(placed);
  });

  it('keeps the point under the pointer where it was when the wheel zooms about it', () => {
    // A frame point at (300, 200) at scale 1 is on the screen at (300, 200) - origin (100, 50).
    const picture = shot(0, 0, 1000, 800, 1);
    const pointer = { x: 200, y: 150 };
    // Doubling the scale about the pointer: the frame point goes to (600, 400), the origin to (400, 250).
    const placed = shotPlacement(picture, view(400, 250, 2));
    expect(placed.x + 300 * 2).toBe(pointer.x);
    expect(placed.y + 200 * 2).toBe(pointer.y);
  });
});
