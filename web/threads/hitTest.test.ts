import { describe, expect, it } from 'vitest';
import { canDragFromItem, dragStartEnd, itemHit, topElementAt } from './hitTest';
import { noteAt, threadBetween } from './threadFixtures';

describe('topElementAt', () => {
  const low = noteAt('low', { x: 0, y: 0 }, { width: 100, height: 100, z: 1 });
  const high = noteAt('high', { x: 50, y: 50 }, { width: 100, height: 100, z: 5 });
  const sameZLater = noteAt('later', { x: 0, y: 0 }, { width: 20, height: 20, z: 1 });
  const turned = noteAt('turned', { x: 300, y: 0 }, { width: 100, height: 20, rotation: 90, z: 0 });
  const elements = [low, high, sameZLater, turned, threadBetween('t', 'low', 'high', { z: 99 })];

  it.each([
    ['the highest z where two overlap', { x: 60, y: 60 }, 'high'],
    ['the later element on equal z', { x: 10, y: 10 }, 'later'],
    ['an edge counts as inside', { x: 100, y: 30 }, 'low'],
    ['a rotated element by its turned rectangle', { x: 290, y: 50 }, 'turned'],
    ['nothing outside every element', { x: 200, y: 10 }, undefined],
  ])('finds %s', (_name, point, expected) => {
    expect(topElementAt(elements, point)?.id).toBe(expected);
  });
});

describe('canDragFromItem', () => {
  const allowed = { tool: 'select', spaceHeld: false, exporting: false, editing: false, selection: ['w'], id: 'w' } as const;

  it.each([
    ['the select tool on a lone window', {}, true],
    ['another tool', { tool: 'connection' as const }, false],
    ['Space held', { spaceHeld: true }, false],
    ['PNG export', { exporting: true }, false],
    ['a text editor open', { editing: true }, false],
    ['a window among several selected', { selection: ['w', 'x'] }, false],
    ['a window outside a multiple selection', { selection: ['x', 'y'] }, true],
  ])('%s', (_name, patch, expected) => {
    expect(canDragFromItem({ ...allowed, ...patch })).toBe(expected);
  });
});

describe('thread ends', () => {
  it('keeps a hit only when it is an item of the pressed element', () => {
    expect(itemHit('w', { id: 'w', item: 'x' })).toEqual({ id: 'w', item: 'x' });
    expect(itemHit('w', { id: 'w' })).toBeNull();
    expect(itemHit('w', { id: 'v', item: 'x' })).toBeNull();
    expect(itemHit('w', null)).toBeNull();
  });

  it('leaves the item out of a drag start that has none', () => {
    expect(dragStartEnd({ fromId: 'a' })).toEqual({ id: 'a' });
    expect('item' in dragStartEnd({ fromId: 'a' })).toBe(false);
    expect(dragStartEnd({ fromId: 'w', fromItem: 'x' })).toEqual({ id: 'w', item: 'x' });
  });
});
