// Panning and wheel-zooming the map editor without laying out and drawing
// its items at every step. While the view changes, the items stay laid out
// at the view the change began from (hidden), and a picture of them, made
// while the map rested, follows the live view: moved for a pan, scaled about
// the frame's origin for a zoom. When the view has rested a while the items
// are laid out at it and drawn again, so that the map at rest, its hit tests
// included, is the items themselves.
import type { Point } from '../model/boardRecords';

/** Where the items are laid out: the screen's top-left corner in the frame and the frame's scale. */
export interface ItemsView {
  origin: Point;
  scale: number;
}

/** A picture of the items: its canvas and the box of the frame it covers, at the scale it was drawn at. */
export interface ItemsShot {
  canvas: HTMLCanvasElement;
  x: number;
  y: number;
  width: number;
  height: number;
  scale: number;
}

export interface HoldState {
  /** Everything the drawn items depend on besides the view. */
  deps: readonly unknown[];
  /** The view the items are laid out at. */
  laid: ItemsView;
  /** The view changed since the items were laid out, and has not rested yet. */
  held: boolean;
}

export const sameView = (a: ItemsView, b: ItemsView): boolean =>
  a.scale === b.scale && a.origin.x === b.origin.x && a.origin.y === b.origin.y;

export const sameDeps = (a: readonly unknown[], b: readonly unknown[]): boolean =>
  a.length === b.length && a.every((value, i) => Object.is(value, b[i]));

/** The state after a render at `live`; the same state when nothing changed. */
export function holdStep(state: HoldState | null, deps: readonly unknown[], live: ItemsView): HoldState {
  if (state === null || !sameDeps(state.deps, deps)) return { deps, laid: live, held: false };
  if (state.held || sameView(state.laid, live)) return state;
  return { ...state, held: true };
}

/** The state once the view has rested at `live`: the items are laid out there. */
export const restedHold = (state: HoldState, live: ItemsView): HoldState =>
  state.held || !sameView(state.laid, live) ? { deps: state.deps, laid: live, held: false } : state;

/** Where the picture lies on the screen at the live view. */
export function shotPlacement(shot: ItemsShot, live: ItemsView): { x: number; y: number; width: number; height: number } {
  const k = live.scale / shot.scale;
  return { x: shot.x * k - live.origin.x, y: shot.y * k - live.origin.y, width: shot.width * k, height: shot.height * k };
}
