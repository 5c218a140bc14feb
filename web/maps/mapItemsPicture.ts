// A picture of the map's drawn items, made a slice at a time: the group's
// shapes are drawn one after another into a canvas, in the order the layer
// draws them, for at most a few milliseconds per slice, so that making it
// while the map rests never holds the page for long. A group is drawn as a
// whole where drawing its shapes one by one would draw them otherwise
// (a clip, a blend). The group itself may be hidden meanwhile (a hold shows
// the picture in its stead): it is drawn as if shown.
import Konva from 'konva';
import { SceneCanvas } from 'konva/lib/Canvas';
import type { FrameBox } from './mapCulling';
import { pictureBox } from './pictureBox';
import type { ItemsShot } from './mapViewHold';

/** The nodes drawn one by one in the layer's order: shapes, and groups that must be drawn whole (a clip, a blend). */
export function drawnUnits(group: Konva.Container, out: Konva.Node[]): Konva.Node[] {
  for (const child of group.getChildren()) {
    if (!child.visible()) continue;
    if (child instanceof Konva.Container) {
      const hasClip = (child.clipWidth() !== undefined && child.clipHeight() !== undefined) || child.clipFunc() !== undefined;
      if (!hasClip && child.globalCompositeOperation() === 'source-over') {
        drawnUnits(child, out);
        continue;
      }
    }
    out.push(child);
  }
  return out;
}

export class ItemsPictureDraw {
  private readonly group: Konva.Group;
  private readonly units: Konva.Node[];
  private next = 0;
  private readonly canvas: SceneCanvas;
  private readonly left: number;
  private readonly top: number;
  private readonly shot: ItemsShot;

  private constructor(group: Konva.Group, canvas: SceneCanvas, left: number, top: number, shot: ItemsShot) {
    this.group = group;
    this.units = drawnUnits(group, []);
    this.canvas = canvas;
    this.left = left;
    this.top = top;
    this.shot = shot;
  }

  /**
   * Begins a picture of `box` of the group's frame (the frame at `scale`) at
   * the group's resolution on screen; null when the group is not shown as it
   * is (translucent, rotated) or the box is empty.
   */
  static begin(group: Konva.Group, box: FrameBox, scale: number): ItemsPictureDraw | null {
    const placed = pictureBox(group, box);
    if (!placed) return null;
    const { left, top, width, height, pixelRatio, frame } = placed;
    const canvas = new SceneCanvas({ width, height, pixelRatio });
    const shot = { canvas: canvas._canvas, ...frame, scale };
    return new ItemsPictureDraw(group, canvas, left, top, shot);
  }

  /** Draws the next shapes for about `budgetMs`; true once all are drawn. */
  step(budgetMs: number): boolean {
    const end = performance.now() + budgetMs;
    const context = this.canvas.getContext();
    context.save();
    context.translate(-this.left, -this.top);
    // Drawn as the layer draws them when the group is shown; relative to it when it is hidden.
    const top = this.group.isVisible() ? undefined : this.group;
    if (top) {
      const [a, b, c, d, e, f] = top.getAbsoluteTransform().getMatrix();
      context.transform(a, b, c, d, e, f);
    }
    try {
      while (this.next < this.units.length) {
        this.units[this.next].drawScene(this.canvas, top);
        this.next += 1;
        if (performance.now() >= end) break;
      }
    } finally {
      context.restore();
      this.canvas._releaseIsolationCanvas();
    }
    return this.next >= this.units.length;
  }

  /** The picture once every shape is drawn. */
  result(): ItemsShot {
    this.step(Infinity);
    return this.shot;
  }

  /** Gives the canvas's memory back. */
  drop(): void {
    this.canvas.setSize(0, 0);
  }
}

/** Gives a picture's memory back at once (it may be large). */
export function releaseShot(shot: ItemsShot | null): void {
  if (!shot) return;
  shot.canvas.width = 0;
  shot.canvas.height = 0;
}
