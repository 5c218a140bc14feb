import { describe, expect, it } from 'vitest';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import { windowContentRect } from '../ui/windowFrames';
import { mapPxToWorld, mapWorldToScreen } from './mapProjection';
import { snippetMapWindow, wholeMapWindow } from './mapWindows';
import { MIN_FIT_ZOOM } from './mapZoom';

const main = DEFAULT_BASEMAPS.main;
const map = { id: 'm1' };
/** A world rectangle spanning the map pixels (x0, y0)..(x1, y1). */
const snippetPx = (x0: number, y0: number, x1: number, y1: number) => ({
  a: mapPxToWorld(main, { x: x0, y: y0 }),
  b: mapPxToWorld(main, { x: x1, y: y1 }),
});

describe('snippetMapWindow', () => {
  it.each([
    ['pd', { width: 500, height: 284 }],
    ['crime', { width: 508, height: 288 }],
  ] as const)('a 2:1 snippet on %s has a 480 × 240 content box and a window of %o', (theme, size) => {
    const window = snippetMapWindow(map, main, snippetPx(1000, 1000, 3000, 2000), { x: 0, y: 0 }, theme);
    expect({ width: window.width, height: window.height }).toEqual(size);
    const content = windowContentRect(window, theme);
    expect({ width: content.width, height: content.height }).toEqual({ width: 480, height: 240 });
  });

  it('shows exactly the snippet, its corners on the content corners, whichever corner comes first', () => {
    const snippet = snippetPx(3000, 2000, 1000, 1000);
    const window = snippetMapWindow(map, main, snippet, { x: 0, y: 0 }, 'pd');
    const size = windowContentRect(window, 'pd');
    const a = mapWorldToScreen(main, window.view, size, snippet.a);
    const b = mapWorldToScreen(main, window.view, size, snippet.b);
    expect(a.x).toBeCloseTo(480, 6);
    expect(a.y).toBeCloseTo(240, 6);
    expect(b.x).toBeCloseTo(0, 6);
    expect(b.y).toBeCloseTo(0, 6);
  });

  it('is centred on the board point and made for the map', () => {
    const window = snippetMapWindow(map, main, snippetPx(0, 0, 100, 300), { x: 1000, y: 500 }, 'pd');
    expect(window).toMatchObject({ kind: 'mapWindow', mapId: 'm1' });
    expect(window.x + window.width / 2).toBeCloseTo(1000, 6);
    expect(window.y + window.height / 2).toBeCloseTo(500, 6);
    // Three times as high as wide: a 160 × 480 content box, 180 × 524 on paper.
    expect({ width: window.width, height: window.height }).toEqual({ width: 180, height: 524 });
  });

  it.each([
    ['a point', snippetPx(500, 500, 500, 500)],
    ['a line', snippetPx(500, 500, 500, 900)],
    ['a sliver', snippetPx(0, 0, 8000, 0.001)],
  ])('a degenerate snippet (%s) gives a window no smaller than 160 × 120 with a finite view', (_name, snippet) => {
    const window = snippetMapWindow(map, main, snippet, { x: 0, y: 0 }, 'pd');
    expect(window.width).toBeGreaterThanOrEqual(160);
    expect(window.height).toBeGreaterThanOrEqual(120);
    expect(Number.isFinite(window.view.zoom)).toBe(true);
    expect(window.view.zoom).toBeGreaterThanOrEqual(MIN_FIT_ZOOM);
    expect(Number.isFinite(window.view.center.x) && Number.isFinite(window.view.center.y)).toBe(true);
  });
});

describe('wholeMapWindow', () => {
  it('is a 480 × 360 window centred on the point, showing the whole world in its content', () => {
    const window = wholeMapWindow(map, main, { x: 100, y: 100 }, 'pd');
    expect(window).toMatchObject({ width: 480, height: 360, x: -140, y: -80 });
    const size = windowContentRect(window, 'pd');
    const corner = mapWorldToScreen(main, window.view, size, { x: main.world.minX, y: main.world.maxY });
    const far = mapWorldToScreen(main, window.view, size, { x: main.world.maxX, y: main.world.minY });
    // The world's square is as high as the content, centred across its width.
    expect(far.y - corner.y).toBeCloseTo(size.height, 6);
    expect((corner.x + far.x) / 2).toBeCloseTo(size.width / 2, 6);
  });
});
