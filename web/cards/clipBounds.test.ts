import Konva from 'konva';
import { describe, expect, it } from 'vitest';
import { boundToClip } from './clipBounds';

const rounded = (rect: { x: number; y: number; width: number; height: number }) =>
  Object.fromEntries(Object.entries(rect).map(([key, value]) => [key, Math.round(value * 1e6) / 1e6]));

describe('clip bounds', () => {
  function tree() {
    const outer = new Konva.Group({ x: 100, y: 50, rotation: 90 });
    const area = new Konva.Group({ x: 10, y: 20, clipX: 0, clipY: 0, clipWidth: 40, clipHeight: 30 });
    area.add(new Konva.Rect({ x: -500, y: -500, width: 2000, height: 2000, fill: 'red' }));
    outer.add(area);
    return { outer, area };
  }

  it('answers with the clip box however large the content inside it is', () => {
    const { outer, area } = tree();
    expect(rounded(area.getClientRect({ relativeTo: outer }))).toEqual({ x: -490, y: -480, width: 2000, height: 2000 });
    boundToClip(area, 40, 30);
    expect(rounded(area.getClientRect({ relativeTo: outer }))).toEqual({ x: 10, y: 20, width: 40, height: 30 });
    expect(area.getClientRect({ skipTransform: true })).toEqual({ x: 0, y: 0, width: 40, height: 30 });
  });

  it('turns the box through the absolute transform when no ancestor is named', () => {
    const { outer, area } = tree();
    boundToClip(area, 40, 30);
    // Turned 90 degrees clockwise about (100, 50): local (10..50, 20..50) goes to x 50..80, y 60..100.
    expect(rounded(area.getClientRect())).toEqual({ x: 50, y: 60, width: 30, height: 40 });
    // The parent's own bounds now follow the clip box too.
    expect(rounded(outer.getClientRect())).toEqual({ x: 50, y: 60, width: 30, height: 40 });
  });
});
