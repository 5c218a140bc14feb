import Konva from 'konva';
import { describe, expect, it } from 'vitest';
import { holdTransformWalk } from './holdTransformWalk';

/** A stage stand-in holding a layer stand-in with a card three levels down, and a second card. */
function scene() {
  const stage = new Konva.Group();
  const layer = new Konva.Group();
  const card = new Konva.Group({ x: 10, y: 20 });
  const inner = new Konva.Rect({ x: 1, y: 2, width: 5, height: 5 });
  const other = new Konva.Group({ x: 100, y: 200 });
  card.add(inner);
  layer.add(new Konva.Group().add(card), other);
  stage.add(layer);
  return { stage, layer, card, inner, other };
}

const at = (node: Konva.Node) => node.getAbsolutePosition();

describe('holding the transform walk below a hidden layer', () => {
  it('keeps the nodes below the layer unaware of the moves, except the held ones', () => {
    const { stage, layer, card, inner, other } = scene();
    // Read once, so that the transforms are cached.
    expect([at(inner), at(other)]).toEqual([{ x: 11, y: 22 }, { x: 100, y: 200 }]);
    let heard = 0;
    other.on('absoluteTransformChange', () => (heard += 1));
    const release = holdTransformWalk(layer, () => [card]);
    stage.setAttrs({ x: 1000, y: 500, scaleX: 2, scaleY: 2 });
    expect(heard).toBe(0);
    expect(at(other)).toEqual({ x: 100, y: 200 });
    // The held card follows the stage, inside a group that is not held.
    expect(at(card)).toEqual({ x: 1020, y: 540 });
    expect(at(inner)).toEqual({ x: 1022, y: 544 });
    release();
    expect(heard).toBe(1);
    expect(at(other)).toEqual({ x: 1200, y: 900 });
  });

  it('passes every other change on at once while it holds, and nothing is held once let go', () => {
    const { stage, layer, other } = scene();
    expect(other.isVisible()).toBe(true);
    const release = holdTransformWalk(layer, () => []);
    layer.visible(false);
    expect(other.isVisible()).toBe(false);
    layer.visible(true);
    release();
    at(other);
    stage.x(50);
    expect(at(other)).toEqual({ x: 150, y: 200 });
  });
});
