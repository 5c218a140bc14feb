// The map editor's hold of its items during pans and wheel zooms (see
// mapViewHold.ts), and the pictures it shows.
//
// The picture a hold shows is made while the map rests, a slice at a time
// after the items' layer has drawn; a gesture that begins before it is done
// finishes it at once. When a hold ends (and when a map's items are first
// all mounted), the items are laid out at the view and answer the pointer at
// once, while the held picture stays on the screen until a picture of the
// new layout (for the next gesture) is made in slices; then the items are
// drawn again, so that the map at rest is the items themselves. Any change
// inside the items meanwhile draws them at once. A press on the canvas ends
// a hold first, so that it hits the items where they are drawn.
import Konva from 'konva';
import { useEffect, useLayoutEffect, useReducer, useRef, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { cullWindow } from './mapCulling';
import { ItemsPictureDraw, releaseShot } from './mapItemsPicture';
import { drawGroupAsBuffer, SceneBufferDraw } from './mapSceneBuffer';
import { listenForPressBeforeItems } from './pressBeforeItems';
import { sliceHitGraph } from './slicedHitGraph';
import { holdStep, restedHold, sameDeps, sameView, shotPlacement, type HoldState, type ItemsShot, type ItemsView } from './mapViewHold';

/** After this long without a change of the view the items are laid out and drawn again. */
export const HOLD_REST_MS = 200;
/** The picture for the next gesture is begun this long after the items were last drawn. */
const PREPARE_DELAY_MS = 300;
/** One slice of making a picture takes about this long. */
const SLICE_MS = 12;
export const MAP_PICTURE_NAME = 'map-picture';

export interface MapViewHoldInput {
  /** Off: the items follow the view at every step. */
  enabled: boolean;
  /** Everything the drawn items depend on besides the view. */
  deps: readonly unknown[];
  live: ItemsView;
  width: number;
  height: number;
  /** Whether the items are still being mounted or laid out (hidden), read after the render. */
  isMounting: () => boolean;
}

export interface MapViewHold {
  /** The view the items are laid out at. */
  laid: ItemsView;
  /** The view is held: the items are hidden and a picture is shown in their stead. */
  held: boolean;
}

interface PictureKey {
  deps: readonly unknown[];
  laid: ItemsView;
  width: number;
  height: number;
}

interface Slicing {
  draw: ItemsPictureDraw;
  key: PictureKey;
  timer: ReturnType<typeof setTimeout> | null;
  /** Shown in the items' stead once done. */
  show: boolean;
}

/**
 * How the items' scene is drawn at rest: by the items, by a picture of them (while it is made: the last one),
 * or by a copy of the layer's own drawing of them, made in slices.
 */
type Scene = 'items' | 'picture' | 'buffer';

const isFor = (key: PictureKey, state: HoldState, width: number, height: number): boolean =>
  sameDeps(key.deps, state.deps) && sameView(key.laid, state.laid) && key.width === width && key.height === height;

interface SubtreeObservable {
  _addSubtreeObserver(observer: { _onSubtreeChange(node: Konva.Node): void }): void;
  _removeSubtreeObserver(observer: { _onSubtreeChange(node: Konva.Node): void }): void;
}

const skipScene = function skipScene(this: Konva.Group): Konva.Group {
  return this;
};

/** Everything of a hold that outlives a render: the pictures, the slices being drawn, the picture node. */
class HoldPictures {
  prepared: { shot: ItemsShot; key: PictureKey } | null = null;
  /** The picture on the screen (held, or the scene at rest), placed for the live view. */
  shown: ItemsShot | null = null;
  slicing: Slicing | null = null;
  scene: Scene = 'items';
  justEnded = false;
  /** The next draw is the items drawn again after their picture was made: that picture stays prepared. */
  private isRedrawAfterPicture = false;
  private prepareTimer: ReturnType<typeof setTimeout> | null = null;
  private image: Konva.Image | null = null;
  private group: Konva.Group | null = null;
  private layer: Konva.Layer | null = null;
  private unsliceHits: (() => void) | null = null;
  private buffer: SceneBufferDraw | null = null;
  private buffering: { draw: SceneBufferDraw; timer: ReturnType<typeof setTimeout> | null } | null = null;
  private readonly observer = { _onSubtreeChange: () => this.onItemsChange() };
  /** A font that arrives after the copy of the items was made: the items draw themselves again. */
  private readonly onFontsLoaded = (): void => {
    if (this.scene === 'buffer') this.toItems();
  };

  constructor(
    private readonly latest: () => { state: HoldState | null; width: number; height: number; live: ItemsView; mounting: boolean },
  ) {}

  /** Follows the items' group: its changes, its layer's draws; the picture node beside it. */
  attach(group: Konva.Group | null): void {
    if (this.group === group) return;
    this.detach();
    this.group = group;
    const layer = group?.getLayer() ?? null;
    const parent = group?.getParent();
    if (!group || !layer || !parent) return;
    this.layer = layer;
    (group as unknown as SubtreeObservable)._addSubtreeObserver(this.observer);
    layer.on('draw.mapViewHold', () => this.onDraw());
    this.unsliceHits = sliceHitGraph(layer);
    if (typeof document !== 'undefined') document.fonts?.addEventListener('loadingdone', this.onFontsLoaded);
    this.image = new Konva.Image({ name: MAP_PICTURE_NAME, image: undefined, listening: false, visible: false, perfectDrawEnabled: false });
    parent.add(this.image);
  }

  detach(): void {
    this.cancelSlicing();
    this.cancelPrepare();
    this.setScene('items');
    if (this.group) (this.group as unknown as SubtreeObservable)._removeSubtreeObserver(this.observer);
    this.layer?.off('draw.mapViewHold');
    this.unsliceHits?.();
    this.unsliceHits = null;
    if (typeof document !== 'undefined') document.fonts?.removeEventListener('loadingdone', this.onFontsLoaded);
    this.image?.destroy();
    this.image = null;
    this.group = null;
    this.layer = null;
  }

  dispose(): void {
    this.detach();
    this.show(null);
    this.setPrepared(null);
  }

  /** Shows `shot` placed for the live view (null: none). */
  show(shot: ItemsShot | null): void {
    const old = this.shown;
    this.shown = shot;
    if (old && old !== shot && old !== this.prepared?.shot) releaseShot(old);
    this.place();
  }

  place(): void {
    const image = this.image;
    if (!image) return;
    const shot = this.shown;
    if (!shot) {
      if (image.visible()) image.setAttrs({ visible: false, image: undefined });
      return;
    }
    const at = shotPlacement(shot, this.latest().live);
    // At the view it was drawn at, a picture lies on whole pixels as the items do.
    const snap = (value: number) => (Math.abs(value - Math.round(value)) < 1e-6 ? Math.round(value) : value);
    image.setAttrs({ visible: true, image: shot.canvas, x: snap(at.x), y: snap(at.y), width: snap(at.width), height: snap(at.height) });
    image.moveToTop();
  }

  setPrepared(next: { shot: ItemsShot; key: PictureKey } | null): void {
    const old = this.prepared;
    this.prepared = next;
    if (old && old.shot !== next?.shot && old.shot !== this.shown) releaseShot(old.shot);
  }

  setScene(scene: Scene, buffer: SceneBufferDraw | null = null): void {
    this.scene = scene;
    if (this.buffer && this.buffer !== buffer) this.buffer.drop();
    this.buffer = buffer;
    const group = this.group;
    if (!group) return;
    if (scene === 'picture') group.drawScene = skipScene;
    else if (scene === 'buffer' && buffer) drawGroupAsBuffer(group, buffer);
    else if (Object.prototype.hasOwnProperty.call(group, 'drawScene')) delete (group as { drawScene?: unknown }).drawScene;
  }

  /** The items are drawn by themselves again: something inside them changed. */
  toItems(): void {
    if (this.scene === 'items') return;
    this.cancelSlicing();
    this.setScene('items');
    this.show(null);
    this.layer?.batchDraw();
  }

  /** Whether the picture of the items as laid out now is made. */
  hasPicture(state: HoldState, width: number, height: number): boolean {
    return this.prepared !== null && isFor(this.prepared.key, state, width, height);
  }

  /** A picture of the items as laid out now: the prepared one, the one being made finished, or one made now. */
  pictureNow(state: HoldState, width: number, height: number): ItemsShot | null {
    const ready = this.prepared;
    if (ready && isFor(ready.key, state, width, height)) return ready.shot;
    const running = this.slicing;
    if (running && isFor(running.key, state, width, height)) {
      this.slicing = null;
      if (running.timer !== null) clearTimeout(running.timer);
      const shot = running.draw.result();
      this.setPrepared({ shot, key: running.key });
      return shot;
    }
    this.cancelSlicing();
    const group = this.group;
    if (!group) return null;
    const draw = ItemsPictureDraw.begin(group, cullWindow(state.laid.origin, width, height), state.laid.scale);
    if (!draw) return null;
    const shot = draw.result();
    this.setPrepared({ shot, key: { deps: state.deps, laid: state.laid, width, height } });
    return shot;
  }

  /** Begins a picture of the items as laid out now, in slices; `show`: shown in their stead once done. */
  beginSlicing(show: boolean): void {
    this.cancelSlicing();
    this.cancelPrepare();
    const { state, width, height } = this.latest();
    const group = this.group;
    if (!state || state.held || !group) return;
    const draw = ItemsPictureDraw.begin(group, cullWindow(state.laid.origin, width, height), state.laid.scale);
    if (!draw) {
      if (show) this.toItems();
      return;
    }
    this.slicing = { draw, key: { deps: state.deps, laid: state.laid, width, height }, timer: null, show };
    this.slice();
  }

  cancelSlicing(): void {
    this.cancelBuffering();
    const running = this.slicing;
    this.slicing = null;
    if (!running) return;
    if (running.timer !== null) clearTimeout(running.timer);
    running.draw.drop();
  }

  private slice(): void {
    const running = this.slicing;
    if (!running) return;
    running.timer = null;
    if (!running.draw.step(SLICE_MS)) {
      running.timer = setTimeout(() => this.slice(), 0);
      return;
    }
    this.slicing = null;
    const shot = running.draw.result();
    this.setPrepared({ shot, key: running.key });
    // The map at rest is the items themselves: they are drawn again in the picture's stead.
    if (running.show && this.scene === 'picture') this.beginBuffering();
  }

  /** Draws the items as their layer would, in slices, and then has the layer show that drawing. */
  private beginBuffering(): void {
    this.cancelBuffering();
    const group = this.group;
    const draw = group ? SceneBufferDraw.begin(group) : null;
    if (!draw) {
      this.isRedrawAfterPicture = true;
      this.toItems();
      return;
    }
    const running = { draw, timer: null as ReturnType<typeof setTimeout> | null };
    this.buffering = running;
    const step = (): void => {
      running.timer = null;
      if (!draw.step(SLICE_MS)) {
        running.timer = setTimeout(step, 0);
        return;
      }
      this.buffering = null;
      if (this.scene !== 'picture') {
        draw.drop();
        return;
      }
      this.isRedrawAfterPicture = true;
      this.setScene('buffer', draw);
      this.show(null);
      this.layer?.batchDraw();
    };
    step();
  }

  private cancelBuffering(): void {
    const running = this.buffering;
    this.buffering = null;
    if (!running) return;
    if (running.timer !== null) clearTimeout(running.timer);
    running.draw.drop();
  }

  private cancelPrepare(): void {
    if (this.prepareTimer !== null) clearTimeout(this.prepareTimer);
    this.prepareTimer = null;
  }

  private onItemsChange(): void {
    const { state, mounting } = this.latest();
    // While items are mounted batch by batch, the picture stays until all are.
    if (state?.held || mounting) return;
    this.toItems();
  }

  private onDraw(): void {
    const { state, width, height } = this.latest();
    if (state?.held || this.scene === 'picture') return;
    const ready = this.prepared;
    if (this.isRedrawAfterPicture && state && ready && isFor(ready.key, state, width, height)) {
      this.isRedrawAfterPicture = false;
      this.justEnded = false;
      return;
    }
    this.isRedrawAfterPicture = false;
    this.cancelSlicing();
    this.cancelPrepare();
    this.setPrepared(null);
    const delay = this.justEnded ? 0 : PREPARE_DELAY_MS;
    this.justEnded = false;
    this.prepareTimer = setTimeout(() => {
      this.prepareTimer = null;
      this.beginSlicing(false);
    }, delay);
  }
}

export function useMapViewHold(input: MapViewHoldInput, group: RefObject<Konva.Group | null>): MapViewHold {
  const { enabled, deps, live, width, height, isMounting } = input;
  const committed = useRef<HoldState | null>(null);
  const latest = useRef({ state: committed.current, width, height, live, mounting: false });
  const [pictures] = useReducer((p: HoldPictures) => p, null, () => new HoldPictures(() => latest.current));
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const wasHeld = useRef(false);
  const wasMounting = useRef(false);
  const state = enabled ? holdStep(committed.current, deps, live) : { deps, laid: live, held: false };

  useLayoutEffect(() => {
    const previous = committed.current;
    committed.current = state;
    const mounting = isMounting();
    latest.current = { state, width, height, live, mounting };
    if (!enabled) return;
    pictures.attach(group.current);
    const ended = wasHeld.current && !state.held;
    const mounted = wasMounting.current && !mounting;
    wasHeld.current = state.held;
    wasMounting.current = mounting;
    if (state.held) {
      if (!previous?.held || !pictures.shown) {
        // Items still being mounted, or whose picture is still being made after the last gesture, are
        // pictured by the picture already shown, if any: finishing one at once would hold this frame.
        const isShowingLast = pictures.scene === 'picture' && pictures.shown !== null && !pictures.hasPicture(state, width, height);
        const shot = mounting || isShowingLast ? pictures.shown : pictures.pictureNow(state, width, height);
        if (!shot) {
          // Nothing to picture: the items follow the view.
          committed.current = restedHold(state, live);
          wasHeld.current = false;
          redraw();
          return;
        }
        pictures.cancelSlicing();
        pictures.setScene('items');
        pictures.show(shot);
      }
      pictures.place();
      return;
    }
    if (ended || mounted || (mounting && pictures.scene === 'picture')) {
      // Laid out anew: the last picture stays until one of the new layout is made, once all items are mounted.
      pictures.justEnded = true;
      pictures.setScene('picture');
      pictures.place();
      if (mounting) pictures.cancelSlicing();
      else pictures.beginSlicing(true);
      return;
    }
    if (previous && previous !== state && pictures.scene === 'picture' && !isFor({ deps: previous.deps, laid: previous.laid, width, height }, state, width, height)) {
      pictures.toItems();
    }
    pictures.place();
  });

  useEffect(() => () => pictures.dispose(), [pictures]);

  // The items are laid out again once the view has rested; counted from the frame after the
  // change, so that a slow frame is no rest.
  const isHeld = state.held;
  useEffect(() => {
    if (!isHeld) return undefined;
    const rest = (): void => {
      const current = committed.current;
      if (!current) return;
      const rested = restedHold(current, latest.current.live);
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
    const container = group.current?.getStage()?.container();
    if (!enabled || !container) return undefined;
    const onPress = (): void => {
      const current = committed.current;
      if (!current?.held) return;
      flushSync(() => {
        committed.current = restedHold(current, latest.current.live);
        redraw();
      });
      group.current?.getLayer()?.draw();
    };
    return listenForPressBeforeItems(container, onPress);
  });

  return { laid: state.laid, held: state.held };
}
