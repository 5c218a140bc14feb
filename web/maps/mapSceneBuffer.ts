// The items of the map editor drawn a slice at a time into a canvas the size
// of their layer's, exactly as the layer would draw them (the same canvas
// size, pixel ratio and transforms, the shapes in the layer's order, onto a
// clear canvas), and then drawn by the layer as that canvas copied pixel for
// pixel: a view at rest is drawn again without one long task. Any change
// inside the items puts the layer's own drawing back (see useMapViewHold).
import Konva from 'konva';
import { SceneCanvas } from 'konva/lib/Canvas';
import { drawnUnits } from './mapItemsPicture';

export class SceneBufferDraw {
  private next = 0;

  private constructor(
    private readonly layer: Konva.Layer,
    private readonly units: Konva.Node[],
    readonly canvas: SceneCanvas,
  ) {}

  /** Begins the items of `group` into a canvas like their layer's; null when the group is not drawn now. */
  static begin(group: Konva.Group): SceneBufferDraw | null {
    const layer = group.getLayer();
    if (!layer || !group.isVisible() || layer.getParent() === null) return null;
    const own = layer.getCanvas();
    const pixelRatio = own.getPixelRatio();
    const canvas = new SceneCanvas({ width: own.getWidth() / pixelRatio, height: own.getHeight() / pixelRatio, pixelRatio });
    if (canvas._canvas.width !== own._canvas.width || canvas._canvas.height !== own._canvas.height) return null;
    return new SceneBufferDraw(layer, drawnUnits(group, []), canvas);
  }

  /** Draws the next shapes for about `budgetMs`; true once all are drawn. */
  step(budgetMs: number): boolean {
    const end = performance.now() + budgetMs;
    try {
      while (this.next < this.units.length) {
        const unit = this.units[this.next];
        this.next += 1;
        if (unit.getLayer() === this.layer) unit.drawScene(this.canvas);
        if (performance.now() >= end) break;
      }
    } finally {
      this.canvas._releaseIsolationCanvas();
    }
    return this.next >= this.units.length;
  }

  /** Whether the canvas still fits the layer's. */
  fits(): boolean {
    const own = this.layer.getCanvas()._canvas;
    return own.width === this.canvas._canvas.width && own.height === this.canvas._canvas.height;
  }

  drop(): void {
    this.canvas.setSize(0, 0);
  }
}

const groupDrawScene = Konva.Group.prototype.drawScene;

/** Makes the layer draw `group` as the finished `buffer`; the layer's own canvas only, anything else as usual. */
export function drawGroupAsBuffer(group: Konva.Group, buffer: SceneBufferDraw): void {
  group.drawScene = function bufferedScene(this: Konva.Group, can?: SceneCanvas, top?: Konva.Node) {
    const layer = this.getLayer();
    const canvas = can ?? layer?.getCanvas();
    if (!layer || canvas !== layer.getCanvas() || top !== undefined || !buffer.fits()) return groupDrawScene.call(this, can, top);
    if (!this.isVisible()) return this;
    const context = canvas.getContext();
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(buffer.canvas._canvas, 0, 0);
    context.restore();
    return this;
  };
}
