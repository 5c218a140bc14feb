import { describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { newConnection, newNote } from '../../model/elementFactories';
import { windowContext } from '../../threads/windowContext';
import { selectionBox } from './selectionBox';

const note = (x: number, y: number, rotation = 0): BoardElement => ({
  ...newNote({ x, y }, 'caveat'),
  width: 100,
  height: 50,
  rotation,
});
const a = note(100, 100);
const b = note(400, 300);
const turned = note(0, 0, 90);
const thread = newConnection(a.id, b.id);
const dangling = newConnection(a.id, 'brak');
const elements = [a, b, turned, thread, dangling];
const context = windowContext('sprawa');

describe('selectionBox', () => {
  it.each<[string, BoardElement[], { x: number; y: number; scale: number }, { x: number; y: number; width: number; height: number }]>([
    // Widened by 6 on the sides and below, 36 on top.
    ['one card', [a], { x: 0, y: 0, scale: 1 }, { x: 94, y: 64, width: 112, height: 92 }],
    ['two cards, scaled and shifted', [a, b], { x: 10, y: 20, scale: 2 }, { x: 204, y: 184, width: 812, height: 542 }],
    // Turned a quarter about its corner: it covers x −50..0, y 0..100.
    ['a turned card by its turned bounds', [turned], { x: 0, y: 0, scale: 1 }, { x: -56, y: -36, width: 62, height: 142 }],
    // Plain threads end at the pin points: the top centre, 12 units down.
    ['a thread between its end points', [thread], { x: 0, y: 0, scale: 1 }, { x: 144, y: 76, width: 312, height: 242 }],
    ['a thread with a missing end adds nothing', [a, dangling], { x: 0, y: 0, scale: 1 }, { x: 94, y: 64, width: 112, height: 92 }],
    ['nothing found: an empty box at the origin', [dangling], { x: 5, y: 5, scale: 1 }, { x: -1, y: -31, width: 12, height: 42 }],
  ])('%s', (_name, chosen, viewport, expected) => {
    const box = selectionBox(elements, chosen.map((el) => el.id), viewport, context);
    expect(box.x).toBeCloseTo(expected.x, 9);
    expect(box.y).toBeCloseTo(expected.y, 9);
    expect(box.width).toBeCloseTo(expected.width, 9);
    expect(box.height).toBeCloseTo(expected.height, 9);
  });
});
