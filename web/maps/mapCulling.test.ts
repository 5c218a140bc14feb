import { describe, expect, it } from 'vitest';
import type { MapShape } from '../model/registryRecords';
import { boxesMeet, cullWindow, shapeFrameBox } from './mapCulling';

const identity = (p: { x: number; y: number }) => p;

describe('map culling', () => {
  it('keeps the window while the view pans inside one snap step', () => {
    expect(cullWindow({ x: 10, y: 20 }, 800, 600)).toEqual(cullWindow({ x: 50, y: 30 }, 800, 600));
    expect(cullWindow({ x: 10, y: 20 }, 800, 600)).not.toEqual(cullWindow({ x: 300, y: 20 }, 800, 600));
  });

  it('counts a marker whose point lies outside but whose label reaches in', () => {
    const window = cullWindow({ x: 0, y: 0 }, 800, 600);
    const marker: MapShape = { id: 'm', kind: 'marker', color: '#000000', label: 'Daleko', icon: 'pin', point: { x: window.right + 100, y: 300 } };
    expect(boxesMeet(shapeFrameBox(marker, identity), window)).toBe(true);
    const far = { ...marker, point: { x: window.right + 400, y: 300 } };
    expect(boxesMeet(shapeFrameBox(far, identity), window)).toBe(false);
  });

  it('counts a long line that crosses the window with both ends outside', () => {
    const window = cullWindow({ x: 0, y: 0 }, 800, 600);
    const line: MapShape = { id: 'l', kind: 'line', color: '#000000', width: 2, arrow: false, points: [{ x: -5000, y: 300 }, { x: 5000, y: 300 }] };
    expect(boxesMeet(shapeFrameBox(line, identity), window)).toBe(true);
  });
});
