// Panning a large map without drawing its items on every step. The first
// step of a pan moves the drawn items as they are; from the second on, the
// items of a box around the view (the culling window) are drawn once into a
// picture, the items themselves are hidden and stay where they are, and each
// step only moves that picture. A step that leaves the box takes a new
// picture there. Anything else that changes (zoom, size, data, selection)
// and a short rest after the last step bring the items back, so that a map
// at rest, its hit tests included, is the map itself.
import type Konva from 'konva';
import { useEffect, useLayoutEffect, useReducer, useRef, type RefObject } from 'react';
import type { Point } from '../model/boardRecords';
import type { FrameBox } from './mapCulling';
import { pictureBox } from './pictureBox';

/** After this long without a step the items are drawn again. */
export const PAN_REST_MS = 200;

/** The picture: its canvas and the part of the frame it covers. */
export interface PanShot {
  canvas: HTMLCanvasElement;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface PanState {
  /** Everything the drawn items depend on besides the view's position. */
  deps: readonly unknown[];
  /** The screen's top-left corner in the frame. */
  origin: Point;
  /** The last change was a step of a pan. */
  panning: boolean;
  /** The box being pictured, the origin the items stay at meanwhile, and the picture once taken. */
  picture: { box: FrameBox; at: Point; shot: PanShot | null } | null;
}

export interface PanInput {
  deps: readonly unknown[];
  origin: Point;
  width: number;
  height: number;
  /** The culling window of this view: the box a new picture covers. */
  window: FrameBox;
  /** False: the items are always drawn (the view holds them some other way). */
  enabled?: boolean;
}

export const sameDeps = (a: readonly unknown[], b: readonly unknown[]): boolean =>
  a.length === b.length && a.every((value, i) => Object.is(value, b[i]));

const viewInside = (origin: Point, width: number, height: number, box: FrameBox): boolean =>
  origin.x >= box.left && origin.y >= box.top && origin.x + width <= box.right && origin.y + height <= box.bottom;

/** The state after a render with `input`; the same state when nothing changed. */
export function panStep(state: PanState | null, input: PanInput): PanState {
  const { deps, origin, width, height, window } = input;
  if (state === null || !sameDeps(state.deps, deps)) return { deps, origin, panning: false, picture: null };
  if (origin.x === state.origin.x && origin.y === state.origin.y) return state;
  const { picture } = state;
  if (picture && viewInside(origin, width, height, picture.box)) return { ...state, origin, panning: true };
  if (picture || state.panning) return { deps, origin, panning: true, picture: { box: window, at: origin, shot: null } };
  return { ...state, origin, panning: true };
}

/** The state once the pan has come to rest: the items are drawn again. */
export const restedPan = (state: PanState): PanState =>
  state.panning || state.picture ? { ...state, panning: false, picture: null } : state;

/**
 * Draws `box` of the group's frame into a canvas at the group's resolution on
 * screen; null when the group is not shown as it is (hidden, translucent,
 * rotated) or the box is empty.
 */
export function takePicture(group: Konva.Group, box: FrameBox): PanShot | null {
  if (!group.isVisible()) return null;
  const placed = pictureBox(group, box);
  if (!placed) return null;
  const { left, top, width, height, pixelRatio, frame } = placed;
  const canvas = group.toCanvas({ x: left, y: top, width, height, pixelRatio });
  return { canvas, ...frame };
}

function release(canvas: HTMLCanvasElement | null): void {
  if (!canvas) return;
  canvas.width = 0;
  canvas.height = 0;
}

/**
 * The pan state of one map view; `group` is the group of its items, placed at
 * the frame's origin. While `picture` has a shot the group is to be hidden and
 * kept at `picture.at`, and the shot drawn in its stead.
 */
export function usePanPicture(input: PanInput, group: RefObject<Konva.Group | null>): PanState {
  const committed = useRef<PanState | null>(null);
  const shown = useRef<HTMLCanvasElement | null>(null);
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const state =
    input.enabled === false
      ? { deps: input.deps, origin: input.origin, panning: false, picture: null }
      : panStep(committed.current, input);

  useLayoutEffect(() => {
    committed.current = state;
    const picture = state.picture;
    // A picture no longer drawn gives its memory back at once (it may be large).
    const canvas = picture?.shot?.canvas ?? null;
    if (shown.current !== canvas) release(shown.current);
    shown.current = canvas;
    if (!picture || picture.shot) return;
    const node = group.current;
    const shot = node ? takePicture(node, picture.box) : null;
    committed.current = shot ? { ...state, picture: { ...picture, shot } } : { ...state, panning: false, picture: null };
    redraw();
  });

  useEffect(
    () => () => {
      release(shown.current);
      shown.current = null;
    },
    [],
  );

  const isPanning = state.panning;
  useEffect(() => {
    if (!isPanning) return undefined;
    const rest = () => {
      const current = committed.current;
      if (!current) return;
      const rested = restedPan(current);
      if (rested === current) return;
      committed.current = rested;
      redraw();
    };
    // Counted from the frame after the step, so that a slow draw of the step is no rest.
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(rest, PAN_REST_MS);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [isPanning, state.origin]);

  return state;
}
