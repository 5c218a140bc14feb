// A moved or zoomed stage tells every node below it that its place on screen
// changed: one walk over the whole scene per step. While a view gesture
// shows a picture instead of the hidden elements layer, that layer keeps the
// news to itself; only the nodes a transformer holds hear it, so that its
// box follows the gesture. When the gesture ends the layer passes it on
// once.
import Konva from 'konva';

const ABSOLUTE_TRANSFORM = 'absoluteTransform';

/** Holds the walk below `layer`; the returned function lets it go and catches up once. */
export function holdTransformWalk(layer: Konva.Container, held: () => readonly Konva.Node[]): () => void {
  let missed = false;
  layer._clearSelfAndDescendantCache = function clearHeld(attr?: string): void {
    if (attr !== ABSOLUTE_TRANSFORM) {
      Konva.Container.prototype._clearSelfAndDescendantCache.call(this, attr);
      return;
    }
    // The layer's own transform, then the few nodes that must follow.
    Konva.Node.prototype._clearSelfAndDescendantCache.call(this, attr);
    missed = true;
    for (const node of held()) {
      if (!layer.isAncestorOf(node)) continue;
      for (let parent = node.getParent(); parent !== null && parent !== layer; parent = parent.getParent()) parent._clearCache(attr);
      node._clearSelfAndDescendantCache(attr);
    }
  };
  return () => {
    delete (layer as Partial<Pick<Konva.Container, '_clearSelfAndDescendantCache'>>)._clearSelfAndDescendantCache;
    if (missed) layer._clearSelfAndDescendantCache(ABSOLUTE_TRANSFORM);
  };
}
