import { describe, expect, it } from 'vitest';
import { cullWindow } from './mapCulling';
import { panStep, restedPan, type PanInput, type PanState } from './usePanPicture';

const shapes = ['shapes'];
const WIDTH = 800;
const HEIGHT = 600;

const at = (x: number, y: number, deps: readonly unknown[] = [shapes]): PanInput => ({
  deps,
  origin: { x, y },
  width: WIDTH,
  height: HEIGHT,
  window: cullWindow({ x, y }, WIDTH, HEIGHT),
});

/** The states after each input in turn, from no state. */
function run(inputs: PanInput[]): PanState[] {
  const states: PanState[] = [];
  let state: PanState | null = null;
  for (const input of inputs) {
    state = panStep(state, input);
    states.push(state);
  }
  return states;
}

describe('panStep', () => {
  it('moves the items on the first step and pictures the culling window from the second', () => {
    const [still, same, first, second, third] = run([at(0, 0), at(0, 0), at(10, 0), at(20, 5), at(30, 10)]);
    expect(same).toBe(still);
    expect(still).toMatchObject({ panning: false, picture: null });
    expect(first).toMatchObject({ panning: true, picture: null });
    expect(second.picture).toEqual({ box: cullWindow({ x: 20, y: 5 }, WIDTH, HEIGHT), at: { x: 20, y: 5 }, shot: null });
    // Inside the box the same picture moves on.
    expect(third.picture).toBe(second.picture);
    expect(third.origin).toEqual({ x: 30, y: 10 });
  });

  it('pictures a new box when the view leaves the old one, at the view of that step', () => {
    // The box pictured at x 20 ends at 1280: a view at x 480 still fits, one at 481 does not.
    const states = run([at(0, 0), at(10, 0), at(20, 0), at(480, 0), at(481, 0)]);
    expect(states[2].picture?.box.right).toBe(1280);
    expect(states[3].picture).toBe(states[2].picture);
    expect(states[4].picture).toEqual({ box: cullWindow({ x: 481, y: 0 }, WIDTH, HEIGHT), at: { x: 481, y: 0 }, shot: null });
  });

  it('draws the items again when anything but the position changes, and after a rest', () => {
    const [, , pictured] = run([at(0, 0), at(10, 0), at(20, 0)]);
    for (const input of [at(20, 0, [['other shapes']]), at(30, 0, [['other shapes']]), at(30, 0, [shapes, 'zoom 2'])]) {
      expect(panStep(pictured, input)).toMatchObject({ panning: false, picture: null, origin: input.origin });
    }
    const rested = restedPan(pictured);
    expect(rested).toMatchObject({ panning: false, picture: null, origin: pictured.origin });
    expect(restedPan(rested)).toBe(rested);
    // After the rest a pan begins again with a step of the items themselves.
    expect(panStep(rested, at(30, 0))).toMatchObject({ panning: true, picture: null });
  });
});
