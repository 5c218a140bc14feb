// Drawing a layer's hit graph a slice at a time after its scene: the hit
// graph of a large map costs as much as its picture, and nobody sees it, so
// the layer's draw draws the scene and then the hit graph's shapes one after
// another, in the order the layer draws them, a few milliseconds at a time.
// Whoever asks the layer what lies under a point first has the rest drawn at
// once, so that every lookup sees the whole hit graph.
import Konva from 'konva';
import type { HitCanvas } from 'konva/lib/Canvas';

/** One slice draws for about this long. */
const SLICE_MS = 8;

interface HitLayer {
  drawHit: Konva.Layer['drawHit'];
  getIntersection: Konva.Layer['getIntersection'];
  _syncHitCanvasSize?: () => void;
}

function isCached(node: Konva.Node): boolean {
  return (node as unknown as { _getCanvasCache(): unknown })._getCanvasCache() !== undefined;
}

/** The shapes (and groups that must be drawn whole: clipped, cached) whose hit regions the layer draws, in order. */
function hitUnits(container: Konva.Container, out: Konva.Node[]): Konva.Node[] {
  for (const child of container.getChildren()) {
    if (!child.visible() || !child.listening()) continue;
    if (child instanceof Konva.Container) {
      const hasClip = (child.clipWidth() !== undefined && child.clipHeight() !== undefined) || child.clipFunc() !== undefined;
      if (!hasClip && !isCached(child)) {
        hitUnits(child, out);
        continue;
      }
    }
    out.push(child);
  }
  return out;
}

/** Makes `layer` draw its hit graph in slices; the returned function puts its own drawing back. */
export function sliceHitGraph(layer: Konva.Layer): () => void {
  const target = layer as unknown as HitLayer;
  const ownDrawHit = Object.prototype.hasOwnProperty.call(layer, 'drawHit');
  const ownLookup = Object.prototype.hasOwnProperty.call(layer, 'getIntersection');
  const drawHit = layer.drawHit;
  const getIntersection = layer.getIntersection;
  let units: Konva.Node[] = [];
  let next = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const drawUnits = (budgetMs: number): void => {
    const end = performance.now() + budgetMs;
    const canvas = layer.getHitCanvas() as HitCanvas;
    while (next < units.length) {
      const unit = units[next];
      next += 1;
      // Something removed since the draw began is left out; its removal draws the layer again.
      if (unit.getLayer() === layer) unit.drawHit(canvas);
      if (performance.now() >= end) break;
    }
  };
  const slice = (): void => {
    timer = null;
    drawUnits(SLICE_MS);
    if (next < units.length) timer = setTimeout(slice, 0);
    else units = [];
  };
  const finish = (): void => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    drawUnits(Infinity);
    units = [];
  };

  target.drawHit = function slicedDrawHit(this: Konva.Layer, can, top) {
    if (can !== undefined || top !== undefined) return drawHit.call(this, can, top);
    if (timer !== null) clearTimeout(timer);
    timer = null;
    target._syncHitCanvasSize?.call(layer);
    if (!layer.listening() || !layer.isVisible()) {
      units = [];
      return drawHit.call(this, can, top);
    }
    if (layer.clearBeforeDraw()) layer.getHitCanvas().getContext().clear();
    units = hitUnits(layer, []);
    next = 0;
    slice();
    return this;
  };
  target.getIntersection = function wholeGraphIntersection(this: Konva.Layer, pos) {
    finish();
    return getIntersection.call(this, pos);
  };

  return () => {
    finish();
    if (ownDrawHit) target.drawHit = drawHit;
    else delete (layer as { drawHit?: unknown }).drawHit;
    if (ownLookup) target.getIntersection = getIntersection;
    else delete (layer as { getIntersection?: unknown }).getIntersection;
  };
}
