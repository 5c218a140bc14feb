// Pan and zoom without redrawing the cards on every step. When a gesture
// begins, a picture of the elements layer (prepared beforehand with a margin
// around the view when that is affordable, else a copy of what is on
// screen) replaces the layer; each step then only moves the stage, the two
// background rectangles and that one picture, and the hidden layer does not
// pass the stage's move down to its nodes (holdTransformWalk). The viewport is committed to
// the board once, when the gesture ends, and the real layer comes back when
// the canvas has rendered the committed view.
import Konva from 'konva';
import type { BoardViewport } from '../../model/boardRecords';
import type { BoardRect } from '../../model/boardGeometry';
import { placeBackground } from './BoardBackground';
import { holdTransformWalk } from './holdTransformWalk';
import { viewRect } from './cullCards';

export const SNAPSHOT_NAME = 'view-snapshot';
/** The prepared picture reaches this part of the view's size beyond every edge. */
export const SNAPSHOT_MARGIN = 0.25;
/** Preparing the picture with its margin is skipped above this many drawn cards (it would block too long). */
const PREPARE_CARD_LIMIT = 250;
const PREPARE_DELAY_MS = 300;
const MAX_SNAPSHOT_SIDE = 4096;

export interface ViewGestureHost {
  stage(): Konva.Stage | null;
  size(): { width: number; height: number };
  tileSize(): number;
  /** Writes the view into the board. */
  commit(viewport: BoardViewport): void;
}

interface Picture {
  canvas: HTMLCanvasElement;
  rect: BoardRect;
}

const sameView = (a: BoardViewport, b: BoardViewport) => a.x === b.x && a.y === b.y && a.scale === b.scale;

export class ViewGesture {
  private live: BoardViewport;
  private active = false;
  private revealPending = false;
  private prepared: Picture | null = null;
  private preparing = false;
  private prepareTimer: ReturnType<typeof setTimeout> | null = null;
  private watchedLayer: Konva.Layer | null = null;
  /** Lets the hidden layer pass transform changes on again. */
  private releaseWalk: (() => void) | null = null;

  constructor(
    private readonly host: ViewGestureHost,
    viewport: BoardViewport,
  ) {
    this.live = viewport;
  }

  /** The view shown now, committed or not. */
  current(): BoardViewport {
    return this.live;
  }

  isActive(): boolean {
    return this.active;
  }

  /** The canvas rendered the board's committed view. */
  sync(viewport: BoardViewport): void {
    if (this.active) return;
    const isCommitted = sameView(viewport, this.live);
    this.live = viewport;
    if (this.revealPending && isCommitted) this.reveal();
  }

  begin(): void {
    if (this.active) return;
    const stage = this.host.stage();
    const elements = stage?.findOne<Konva.Layer>('.elements-layer');
    const background = stage?.findOne<Konva.Layer>('.background-layer');
    this.active = true;
    this.revealPending = false;
    this.cancelPrepare();
    if (!stage || !elements || !background) return;
    const picture = this.prepared ?? this.copyOnScreen(elements);
    this.prepared = null;
    background.find(`.${SNAPSHOT_NAME}`).forEach((node) => node.destroy());
    if (picture) {
      background.add(
        new Konva.Image({
          name: SNAPSHOT_NAME,
          image: picture.canvas,
          ...picture.rect,
          listening: false,
          perfectDrawEnabled: false,
        }),
      );
    }
    elements.visible(false);
    const transformers = stage.findOne<Konva.Layer>('.ui-layer')?.find<Konva.Transformer>('Transformer') ?? [];
    this.releaseWalk?.();
    this.releaseWalk = holdTransformWalk(elements, () => transformers.flatMap((transformer) => transformer.nodes()));
  }

  move(viewport: BoardViewport): void {
    this.live = viewport;
    const stage = this.host.stage();
    if (!stage) return;
    stage.setAttrs({ x: viewport.x, y: viewport.y, scaleX: viewport.scale, scaleY: viewport.scale });
    const background = stage.findOne<Konva.Layer>('.background-layer');
    if (background) placeBackground(background, viewport, this.host.size(), this.host.tileSize());
    stage.batchDraw();
  }

  end(): void {
    if (!this.active) return;
    this.active = false;
    this.revealPending = true;
    this.host.commit(this.live);
    // The canvas reveals in its layout effect; this covers a commit that rendered nothing.
    requestAnimationFrame(() => this.reveal());
  }

  /** Puts the real elements layer back. */
  reveal(): void {
    if (this.active || !this.revealPending) return;
    this.revealPending = false;
    this.letWalkGo();
    const stage = this.host.stage();
    if (!stage) return;
    stage.findOne<Konva.Layer>('.background-layer')?.find(`.${SNAPSHOT_NAME}`).forEach((node) => node.destroy());
    const elements = stage.findOne<Konva.Layer>('.elements-layer');
    elements?.visible(true);
    stage.batchDraw();
  }

  /** Follows the elements layer's draws to keep a picture with a margin ready for the next gesture. */
  watch(layer: Konva.Layer | null): void {
    if (this.watchedLayer === layer) return;
    this.watchedLayer?.off('draw.viewGesture');
    this.watchedLayer = layer;
    layer?.on('draw.viewGesture', () => {
      if (this.preparing || this.active || !layer.visible()) return;
      this.prepared = null;
      this.cancelPrepare();
      this.prepareTimer = setTimeout(() => this.prepare(layer), PREPARE_DELAY_MS);
    });
  }

  dispose(): void {
    this.letWalkGo();
    this.cancelPrepare();
    this.watch(null);
    this.prepared = null;
  }

  private letWalkGo(): void {
    const release = this.releaseWalk;
    this.releaseWalk = null;
    release?.();
  }

  private cancelPrepare(): void {
    if (this.prepareTimer !== null) clearTimeout(this.prepareTimer);
    this.prepareTimer = null;
  }

  private prepare(layer: Konva.Layer): void {
    this.prepareTimer = null;
    if (this.active || !layer.getStage() || !layer.visible()) return;
    if (layer.find('.board-element').length > PREPARE_CARD_LIMIT) return;
    const size = this.host.size();
    const marginX = Math.round(size.width * SNAPSHOT_MARGIN);
    const marginY = Math.round(size.height * SNAPSHOT_MARGIN);
    const width = size.width + 2 * marginX;
    const height = size.height + 2 * marginY;
    const pixelRatio = Math.min(Konva.pixelRatio, MAX_SNAPSHOT_SIDE / Math.max(width, height));
    this.preparing = true;
    try {
      const canvas = layer.toCanvas({ x: -marginX, y: -marginY, width, height, pixelRatio });
      this.prepared = { canvas, rect: viewRect(this.live, size, SNAPSHOT_MARGIN) };
    } finally {
      this.preparing = false;
    }
  }

  /** A copy of the layer as it is on screen now. */
  private copyOnScreen(layer: Konva.Layer): Picture | null {
    const source = layer.getCanvas()._canvas;
    if (source.width === 0 || source.height === 0) return null;
    const canvas = document.createElement('canvas');
    canvas.width = source.width;
    canvas.height = source.height;
    canvas.getContext('2d')?.drawImage(source, 0, 0);
    return { canvas, rect: viewRect(this.live, this.host.size()) };
  }
}
