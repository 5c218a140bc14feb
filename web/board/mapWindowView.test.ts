import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MapViewport } from '../model/boardRecords';
import { mapScreenToWorld } from '../maps/mapProjection';
import { workspaceStore } from '../model/workspaceStore';
import { setTheme } from '../ui/theme';
import { windowContentRect } from '../ui/windowFrames';
import { MAIN, mapWindowBoard, placeWindow, type MapWindowBoard } from './mapWindowFixtures';
import {
  fitMapWindow,
  panMapWindow,
  pannedWindowView,
  resetWheelMergeForTests,
  wheelZoomMapWindow,
  zoomMapWindow,
} from './mapWindowView';

let board: MapWindowBoard;

beforeEach(() => {
  setTheme('pd');
  resetWheelMergeForTests();
  board = mapWindowBoard();
});

afterEach(() => {
  board.stop();
  vi.useRealTimers();
});

const middle: MapViewport = { center: { x: 250, y: 2000 }, zoom: 1 };

describe('wheelZoomMapWindow', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(1_000_000);
  });

  /** One notch in on the window as it now is, then the clock moves on. */
  const notch = (id: string, after: number) => {
    wheelZoomMapWindow(board.window(id), MAIN, 'pd', { x: 100, y: 100 }, -100);
    vi.advanceTimersByTime(after);
  };

  it('merges notches at most 600 ms apart on one window into one undo step; a later notch starts another', () => {
    const w = placeWindow('own', middle);
    notch(w.id, 500);
    notch(w.id, 500);
    notch(w.id, 700);
    notch(w.id, 0);
    expect(board.window(w.id).view.zoom).toBeGreaterThan(middle.zoom);
    expect(board.undoSteps()).toBe(2);
    expect(board.window(w.id).view).toEqual(middle);
  });

  it('starts a new undo step for a notch on another window', () => {
    const first = placeWindow('own', middle);
    const second = placeWindow('own', middle);
    notch(first.id, 100);
    notch(second.id, 100);
    notch(first.id, 100);
    expect(board.undoSteps()).toBe(3);
  });

  it('keeps the map point under the pointer', () => {
    const w = placeWindow('own', middle);
    const size = windowContentRect(w, 'pd');
    const before = mapScreenToWorld(MAIN, middle, size, { x: 100, y: 100 });
    notch(w.id, 0);
    const after = mapScreenToWorld(MAIN, board.window(w.id).view, size, { x: 100, y: 100 });
    expect(after.x).toBeCloseTo(before.x, 6);
    expect(after.y).toBeCloseTo(before.y, 6);
  });
});

describe('pannedWindowView', () => {
  const size = { width: 460, height: 316 };

  it.each([
    ['left', (a: MapViewport, b: MapViewport) => b.center.x < a.center.x && b.center.y === a.center.y],
    ['right', (a: MapViewport, b: MapViewport) => b.center.x > a.center.x && b.center.y === a.center.y],
    ['up', (a: MapViewport, b: MapViewport) => b.center.y > a.center.y && b.center.x === a.center.x],
    ['down', (a: MapViewport, b: MapViewport) => b.center.y < a.center.y && b.center.x === a.center.x],
  ] as const)('"%s" brings into view what lies that way', (direction, moved) => {
    const next = pannedWindowView(middle, MAIN, size, direction);
    expect(moved(middle, next)).toBe(true);
    expect(next.zoom).toBe(middle.zoom);
  });

  it('moves a quarter of the content width per step and a twentieth per fine step', () => {
    const before = mapScreenToWorld(MAIN, middle, size, { x: 0, y: 0 });
    const quarter = mapScreenToWorld(MAIN, middle, size, { x: -0.25 * size.width, y: 0 });
    const twentieth = mapScreenToWorld(MAIN, middle, size, { x: -0.05 * size.width, y: 0 });
    expect(pannedWindowView(middle, MAIN, size, 'left').center.x - middle.center.x).toBeCloseTo(quarter.x - before.x, 6);
    expect(pannedWindowView(middle, MAIN, size, 'left', 0.05).center.x - middle.center.x).toBeCloseTo(twentieth.x - before.x, 6);
  });

  it('keeps the centre inside the world', () => {
    const edge: MapViewport = { center: { x: MAIN.world.minX + 1, y: MAIN.world.maxY - 1 }, zoom: -2 };
    expect(pannedWindowView(edge, MAIN, size, 'left').center.x).toBe(MAIN.world.minX);
    expect(pannedWindowView(edge, MAIN, size, 'up').center.y).toBe(MAIN.world.maxY);
  });
});

describe('panMapWindow', () => {
  it.each(['left', 'up'] as const)('with the centre already at the world\'s edge, "%s" records nothing', (direction) => {
    const w = placeWindow('own', { center: { x: MAIN.world.minX, y: MAIN.world.maxY }, zoom: 0 });
    panMapWindow(w, direction);
    panMapWindow(w, direction, true);
    expect(workspaceStore.getState().canUndo()).toBe(false);
    expect(board.window(w.id).view.center).toEqual({ x: MAIN.world.minX, y: MAIN.world.maxY });
  });

  it('one step is one undo step; Shift makes it finer', () => {
    const w = placeWindow('own', middle);
    panMapWindow(w, 'right');
    const coarse = board.window(w.id).view.center.x - middle.center.x;
    panMapWindow(board.window(w.id), 'right', true);
    const fine = board.window(w.id).view.center.x - middle.center.x - coarse;
    expect(fine / coarse).toBeCloseTo(0.2, 6);
    expect(board.undoSteps()).toBe(2);
  });
});

describe('zoomMapWindow and fitMapWindow', () => {
  it('zoom one step about the content centre and fit the whole world, each one undo step', () => {
    const w = placeWindow('own', middle);
    zoomMapWindow(w, 1);
    const zoomed = board.window(w.id).view;
    expect(zoomed.center.x).toBeCloseTo(middle.center.x, 6);
    expect(zoomed.zoom).toBeCloseTo(middle.zoom + Math.log2(1.25), 9);
    zoomMapWindow(board.window(w.id), -1);
    expect(board.window(w.id).view.zoom).toBeCloseTo(middle.zoom, 9);
    fitMapWindow(board.window(w.id));
    expect(board.window(w.id).view.zoom).toBeCloseTo(Math.log2(316 / 1024), 9);
    expect(board.undoSteps()).toBe(3);
  });

  it.each([
    ['20, past the finest detail', 20, 5],
    ['not a number', Number.NaN, 0],
  ])('start from the view the window shows when its stored zoom is %s', (_name, zoom, shown) => {
    const stored: MapViewport = { center: { x: 250, y: 2000 }, zoom };
    const zoomed = placeWindow('own', stored);
    zoomMapWindow(zoomed, -1);
    expect(board.window(zoomed.id).view.center).toEqual(stored.center);
    expect(board.window(zoomed.id).view.zoom).toBeCloseTo(shown - Math.log2(1.25), 9);
    const panned = placeWindow('own', stored);
    panMapWindow(panned, 'right');
    const size = windowContentRect(panned, 'pd');
    expect(board.window(panned.id).view).toEqual(pannedWindowView({ ...stored, zoom: shown }, MAIN, size, 'right'));
  });

  it('do nothing for a window of another case\'s map', () => {
    const w = placeWindow('foreign', middle);
    zoomMapWindow(w, 1);
    fitMapWindow(w);
    panMapWindow(w, 'left');
    expect(workspaceStore.getState().canUndo()).toBe(false);
    expect(board.window(w.id).view).toEqual(middle);
  });
});
