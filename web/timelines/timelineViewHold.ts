// Panning and zooming a full timeline without laying out and drawing its
// items at every step. While a gesture holds the view, the editor keeps the
// items laid out as they were when it began (hidden) and shows a picture of
// them, taken at rest, moved and stretched to the live view; the ground, the
// ticks and the axis follow the view as ever. When the gesture ends the items
// are laid out at the view it left and drawn again. A timeline with few items
// drawn is not held: it is laid out at every step.
import type Konva from 'konva';
import { flushSync } from 'react-dom';
import type { TimeRange } from '../model/boardRecords';
import { PICTURE_MARGIN, type HeldItems, type ItemsPicture } from './timelineItemsPicture';

/** With fewer items drawn than this, every step of a gesture lays out and draws them. */
export const HOLD_ITEM_LIMIT = 100;
/** A wheel gesture ends this long after its last notch. */
export const WHEEL_HOLD_MS = 150;
/** The picture for the next gesture is taken this long after the items were last drawn. */
const PREPARE_DELAY_MS = 300;
const MAX_PICTURE_SIDE = 4096;

export interface TimelineViewHoldHost {
  /** The group of the drawn items. */
  items(): Konva.Group | null;
  /** The timeline's view now. */
  view(): TimeRange | null;
  size(): { width: number; height: number };
}

const sameView = (a: TimeRange, b: TimeRange): boolean => a.start === b.start && a.end === b.end;

export class TimelineViewHold {
  private held: HeldItems | null = null;
  private readonly listeners = new Set<() => void>();
  private prepared: ItemsPicture | null = null;
  private prepareTimer: ReturnType<typeof setTimeout> | null = null;
  private wheelTimer: ReturnType<typeof setTimeout> | null = null;
  private watchedLayer: Konva.Layer | null = null;
  /** The first draw after a hold ends prepares the next picture at once: another gesture often follows. */
  private justEnded = false;

  constructor(private readonly host: TimelineViewHoldHost) {}

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** What the view shows while held, or null. */
  readonly current = (): HeldItems | null => this.held;

  /** Holds the view where it is now, when enough items are drawn. */
  begin(): void {
    if (this.held !== null) return;
    const view = this.host.view();
    const items = this.host.items();
    if (!view || !items || items.children.length < HOLD_ITEM_LIMIT) return;
    this.cancelPrepare();
    const { width, height } = this.host.size();
    const prepared = this.prepared;
    this.prepared = null;
    const isFresh =
      prepared !== null && sameView(prepared.view, view) && prepared.width === width && prepared.height === height;
    this.set({ view, picture: isFresh ? prepared : this.picture(items, view) });
  }

  /** Lets the items be laid out at the live view again. */
  end(): void {
    this.cancelWheel();
    if (this.held === null) return;
    this.justEnded = true;
    this.set(null);
  }

  /** A wheel notch: holds the view until the wheel has rested a while. */
  wheel(): void {
    this.begin();
    if (this.held === null) return;
    this.cancelWheel();
    this.wheelTimer = setTimeout(() => this.end(), WHEEL_HOLD_MS);
  }

  /** Ends a hold at once with the items drawn where they are: a press must hit what it sees. */
  release(): void {
    if (this.held === null) return;
    flushSync(() => this.end());
    this.host.items()?.getLayer()?.draw();
  }

  /** Follows the draws of the items' layer to keep a picture ready for the next gesture. */
  watch(layer: Konva.Layer | null): void {
    if (this.watchedLayer === layer) return;
    this.watchedLayer?.off('draw.timelineHold');
    this.watchedLayer = layer;
    layer?.on('draw.timelineHold', () => {
      if (this.held !== null) return;
      this.prepared = null;
      this.cancelPrepare();
      const delay = this.justEnded ? 0 : PREPARE_DELAY_MS;
      this.justEnded = false;
      this.prepareTimer = setTimeout(() => this.prepare(), delay);
    });
  }

  dispose(): void {
    this.cancelPrepare();
    this.cancelWheel();
    this.watch(null);
    this.prepared = null;
    this.held = null;
  }

  private set(held: HeldItems | null): void {
    this.held = held;
    for (const listener of [...this.listeners]) listener();
  }

  private prepare(): void {
    this.prepareTimer = null;
    const items = this.host.items();
    const view = this.host.view();
    if (this.held !== null || !items || !view || items.children.length < HOLD_ITEM_LIMIT) return;
    this.prepared = this.picture(items, view);
  }

  /** The drawn items with the cull margin on both sides. */
  private picture(items: Konva.Group, view: TimeRange): ItemsPicture | null {
    const { width, height } = this.host.size();
    const full = width + 2 * PICTURE_MARGIN;
    if (!(width > 0) || !(height > 0)) return null;
    const ratio = items.getLayer()?.getCanvas().getPixelRatio() ?? 1;
    const pixelRatio = Math.min(ratio, MAX_PICTURE_SIDE / Math.max(full, height));
    const canvas = items.toCanvas({ x: -PICTURE_MARGIN, y: 0, width: full, height, pixelRatio });
    return { canvas, view, width, height };
  }

  private cancelPrepare(): void {
    if (this.prepareTimer !== null) clearTimeout(this.prepareTimer);
    this.prepareTimer = null;
  }

  private cancelWheel(): void {
    if (this.wheelTimer !== null) clearTimeout(this.wheelTimer);
    this.wheelTimer = null;
  }
}
