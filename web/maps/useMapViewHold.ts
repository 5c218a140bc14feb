// The map editor's hold of its items during pans and wheel zooms (see
// mapViewHold.ts). The picture the hold shows is made while the map rests, a
// slice at a time after the items' layer has drawn; a gesture that begins
// before it is done finishes it at once. A press on the canvas ends a hold
// first, so that it hits the items where they are drawn.
import type Konva from 'konva';
import { useEffect, useLayoutEffect, useReducer, useRef, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { cullWindow } from './mapCulling';
import { ItemsPictureDraw, releaseShot } from './mapItemsPicture';
import { holdStep, restedHold, sameDeps, sameView, type HoldState, type ItemsShot, type ItemsView } from './mapViewHold';

/** After this long without a change of the view the items are laid out and drawn again. */
export const HOLD_REST_MS = 200;
/** The picture for the next gesture is begun this long after the items were last drawn. */
const PREPARE_DELAY_MS = 300;
/** One slice of making the picture takes about this long. */
const SLICE_MS = 12;

export interface MapViewHoldInput {
  /** Off: the items follow the view at every step. */
  enabled: boolean;
  /** Everything the drawn items depend on besides the view. */
  deps: readonly unknown[];
  live: ItemsView;
  width: number;
  height: number;
}

export interface MapViewHold {
  /** The view the items are laid out at. */
  laid: ItemsView;
  /** While the view is held: the picture shown in the items' stead. */
  shot: ItemsShot | null;
}

interface Prepared {
  shot: ItemsShot;
  deps: readonly unknown[];
  laid: ItemsView;
  width: number;
  height: number;
}

interface Preparing {
  draw: ItemsPictureDraw;
  key: Omit<Prepared, 'shot'>;
  timer: ReturnType<typeof setTimeout> | null;
}

const isFor = (key: Omit<Prepared, 'shot'>, state: HoldState, width: number, height: number): boolean =>
  sameDeps(key.deps, state.deps) && sameView(key.laid, state.laid) && key.width === width && key.height === height;

export function useMapViewHold(input: MapViewHoldInput, group: RefObject<Konva.Group | null>): MapViewHold {
  const { enabled, deps, live, width, height } = input;
  const committed = useRef<HoldState | null>(null);
  const shown = useRef<ItemsShot | null>(null);
  const prepared = useRef<Prepared | null>(null);
  const preparing = useRef<Preparing | null>(null);
  const prepareTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const justEnded = useRef(false);
  const sizeRef = useRef({ width, height, live });
  sizeRef.current = { width, height, live };
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const state = enabled ? holdStep(committed.current, deps, live) : { deps, laid: live, held: false };

  const cancelPreparing = (): void => {
    const running = preparing.current;
    if (running) {
      if (running.timer !== null) clearTimeout(running.timer);
      running.draw.drop();
    }
    preparing.current = null;
    if (prepareTimer.current !== null) clearTimeout(prepareTimer.current);
    prepareTimer.current = null;
  };

  const dropPrepared = (): void => {
    const old = prepared.current;
    prepared.current = null;
    if (old && old.shot !== shown.current) releaseShot(old.shot);
  };

  /** The picture of the laid-out items: the prepared one, the one being made finished, or one made now. */
  const pictureNow = (current: HoldState): ItemsShot | null => {
    const ready = prepared.current;
    if (ready && isFor(ready, current, width, height)) {
      prepared.current = null;
      return ready.shot;
    }
    dropPrepared();
    const running = preparing.current;
    if (running && isFor(running.key, current, width, height)) {
      if (running.timer !== null) clearTimeout(running.timer);
      preparing.current = null;
      return running.draw.result();
    }
    cancelPreparing();
    const node = group.current;
    const draw = node ? ItemsPictureDraw.begin(node, cullWindow(current.laid.origin, width, height), current.laid.scale) : null;
    return draw ? draw.result() : null;
  };

  useLayoutEffect(() => {
    committed.current = state;
    if (!state.held) {
      if (shown.current) {
        releaseShot(shown.current);
        shown.current = null;
        justEnded.current = true;
      }
      return;
    }
    if (shown.current) return;
    cancelPreparing();
    const shot = pictureNow(state);
    if (shot) {
      shown.current = shot;
    } else {
      // Nothing to picture: the items follow the view.
      committed.current = restedHold(state, live);
    }
    redraw();
  });

  // Makes the picture for the next gesture after the items' layer has drawn at rest.
  const watched = useRef<Konva.Layer | null>(null);
  const watch = (layer: Konva.Layer | null): void => {
    if (watched.current === layer) return;
    watched.current?.off('draw.mapViewHold');
    cancelPreparing();
    watched.current = layer;
    if (!layer) return;
    const slice = (): void => {
      const running = preparing.current;
      if (!running) return;
      running.timer = null;
      if (!running.draw.step(SLICE_MS)) {
        running.timer = setTimeout(slice, 0);
        return;
      }
      preparing.current = null;
      dropPrepared();
      prepared.current = { ...running.key, shot: running.draw.result() };
    };
    const begin = (): void => {
      prepareTimer.current = null;
      const current = committed.current;
      const node = group.current;
      const { width: w, height: h } = sizeRef.current;
      if (!current || current.held || !node) return;
      const draw = ItemsPictureDraw.begin(node, cullWindow(current.laid.origin, w, h), current.laid.scale);
      if (!draw) return;
      preparing.current = { draw, key: { deps: current.deps, laid: current.laid, width: w, height: h }, timer: null };
      slice();
    };
    layer.on('draw.mapViewHold', () => {
      if (committed.current?.held) return;
      cancelPreparing();
      dropPrepared();
      const delay = justEnded.current ? 0 : PREPARE_DELAY_MS;
      justEnded.current = false;
      prepareTimer.current = setTimeout(begin, delay);
    });
  };
  useEffect(() => {
    watch(enabled ? (group.current?.getLayer() ?? null) : null);
  });

  useEffect(
    () => () => {
      watch(null);
      dropPrepared();
      releaseShot(shown.current);
      shown.current = null;
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );

  // The items are laid out again once the view has rested; counted from the frame after the
  // change, so that a slow frame is no rest.
  const isHeld = state.held;
  useEffect(() => {
    if (!isHeld) return undefined;
    const rest = (): void => {
      const current = committed.current;
      if (!current) return;
      const rested = restedHold(current, sizeRef.current.live);
      if (rested === current) return;
      committed.current = rested;
      redraw();
    };
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(rest, HOLD_REST_MS);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [isHeld, live.origin.x, live.origin.y, live.scale]);

  // A press must hit the items where they are drawn: a hold ends before the scene graph looks.
  useEffect(() => {
    const stage = group.current?.getStage();
    const container = stage?.container();
    if (!enabled || !container) return undefined;
    const onPress = (): void => {
      const current = committed.current;
      if (!current?.held) return;
      flushSync(() => {
        committed.current = restedHold(current, sizeRef.current.live);
        redraw();
      });
      group.current?.getLayer()?.draw();
    };
    container.addEventListener('mousedown', onPress, true);
    container.addEventListener('pointerdown', onPress, true);
    return () => {
      container.removeEventListener('mousedown', onPress, true);
      container.removeEventListener('pointerdown', onPress, true);
    };
  });

  return { laid: state.laid, shot: state.held ? shown.current : null };
}
