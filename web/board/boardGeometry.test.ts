import { describe, expect, it } from 'vitest';
import { boardToScreen, localToWorld, pinPoint, screenToBoard } from './boardGeometry';
import { windowMountPoints } from './windowFrames';

const round = (p: { x: number; y: number }) => ({ x: Math.round(p.x * 1e9) / 1e9, y: Math.round(p.y * 1e9) / 1e9 });

describe('board geometry', () => {
  it.each([
    [0, { x: 5, y: 10 }, { x: 105, y: 210 }],
    [90, { x: 5, y: 10 }, { x: 90, y: 205 }],
    [180, { x: 5, y: 10 }, { x: 95, y: 190 }],
    [-90, { x: 5, y: 10 }, { x: 110, y: 195 }],
  ])('maps a local point of an element turned %i degrees clockwise about its top-left corner', (rotation, local, world) => {
    expect(round(localToWorld({ x: 100, y: 200, width: 50, height: 40, rotation }, local))).toEqual(world);
  });

  it('holds an element at its top centre, 12 units down, turning with it', () => {
    expect(pinPoint({ x: 100, y: 200, width: 50, height: 40, rotation: 0 })).toEqual({ x: 125, y: 212 });
    expect(round(pinPoint({ x: 100, y: 200, width: 50, height: 40, rotation: 90 }))).toEqual({ x: 88, y: 225 });
  });

  it('converts between board and screen points as exact inverses', () => {
    const viewport = { x: 40, y: -20, scale: 2.5 };
    expect(boardToScreen({ x: 10, y: 4 }, viewport)).toEqual({ x: 65, y: -10 });
    expect(screenToBoard({ x: 65, y: -10 }, viewport)).toEqual({ x: 10, y: 4 });
  });

  it('mounts a window with two magnets at the top corners on paper and four pins at every corner on cork', () => {
    expect(windowMountPoints({ width: 480, height: 360 }, 'pd')).toEqual([
      { x: 16, y: 12 },
      { x: 464, y: 12 },
    ]);
    expect(windowMountPoints({ width: 480, height: 360 }, 'crime')).toEqual([
      { x: 14, y: 12 },
      { x: 466, y: 12 },
      { x: 14, y: 346 },
      { x: 466, y: 346 },
    ]);
  });
});
