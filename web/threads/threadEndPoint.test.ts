import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Point } from '../model/boardRecords';
import { contextOf, mapWindowAt, noteAt } from './threadFixtures';

const anchorOf = vi.hoisted(() => ({ point: null as Point | null }));
vi.mock('../cards/windowItems', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../cards/windowItems')>()),
  windowItemAnchor: () => anchorOf.point,
}));

const { threadEndPoint } = await import('./threadEndPoint');

const near = (p: Point) => ({ x: expect.closeTo(p.x, 9), y: expect.closeTo(p.y, 9) });

describe('threadEndPoint', () => {
  beforeEach(() => {
    anchorOf.point = null;
  });

  const card = noteAt('a', { x: 100, y: 100 }, { width: 200, height: 100, anchors: ['n', 's'] });
  const note = { top: 88, width: 200, height: 40, angle: 0 };

  it.each([
    ['the pin point without a toward point', undefined, undefined, { x: 200, y: 112 }],
    ['the nearest anchor toward a point', { x: 200, y: 900 }, undefined, { x: 200, y: 188 }],
    ['the hanging note through the s anchor', { x: 200, y: 900 }, note, { x: 200, y: 100 + 88 + 35 }],
    ['the n anchor even with a note, toward a point above', { x: 200, y: -500 }, note, { x: 200, y: 112 }],
  ])('a plain end lies at %s', (_name, toward, hanging, expected) => {
    expect(threadEndPoint(card, undefined, contextOf(), toward, hanging)).toEqual({ p: near(expected), missing: false });
  });

  it('ignores an item on an element that is not a window', () => {
    expect(threadEndPoint(card, 'shape', contextOf())).toEqual({ p: { x: 200, y: 112 }, missing: false });
  });

  const win = mapWindowAt('w', 'map', { x: 1000, y: 500 }); // 480 × 360; content 460 × 316 at (10, 10) on paper

  it.each([
    ['inside the content', { x: 100, y: 50 }, { x: 1110, y: 560 }],
    ['scrolled out to the right and above: the nearest content edge', { x: 9000, y: -40 }, { x: 1470, y: 510 }],
    ['scrolled out to the left and below', { x: -5, y: 700 }, { x: 1010, y: 826 }],
  ])('an item %s', (_name, anchor, expected) => {
    anchorOf.point = anchor;
    expect(threadEndPoint(win, 'shape', contextOf())).toEqual({ p: near(expected), missing: false });
  });

  it('uses the wider cork frame', () => {
    anchorOf.point = { x: 0, y: 0 };
    expect(threadEndPoint(win, 'shape', contextOf({ theme: 'crime' })).p).toEqual(near({ x: 1014, y: 514 }));
  });

  it('puts a gone item at the window centre and marks it missing', () => {
    expect(threadEndPoint(win, 'place:gone', contextOf())).toEqual({ p: { x: 1240, y: 680 }, missing: true });
  });
});
