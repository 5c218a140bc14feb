import { describe, expect, it } from 'vitest';
import { emptyMount, mountedItems, mountNext, type WindowItems } from './mountQueue';

describe('mounting the items near the view', () => {
  it('mounts shapes before places, in list order, a batch at a time', () => {
    const state = emptyMount<string>();
    const items: WindowItems = { shapes: [2, 5, 9], places: [0, 4] };
    expect(mountedItems(state, items, 'a')).toEqual({ shapes: [], places: [], pending: 5 });
    mountNext(state, items, 'a', 2);
    expect(mountedItems(state, items, 'a')).toEqual({ shapes: [[2, 'a'], [5, 'a']], places: [], pending: 3 });
    mountNext(state, items, 'a', 2);
    expect(mountedItems(state, items, 'a')).toEqual({ shapes: [[2, 'a'], [5, 'a'], [9, 'a']], places: [0], pending: 1 });
    mountNext(state, items, 'a', Infinity);
    expect(mountedItems(state, items, 'a').pending).toBe(0);
  });

  it('keeps a shape in its old layout until its batch lays it out for the new view', () => {
    const state = emptyMount<string>();
    const items: WindowItems = { shapes: [0, 1, 2], places: [3] };
    mountNext(state, items, 'zoom 2', Infinity);
    expect(mountedItems(state, items, 'zoom 3')).toEqual({ shapes: [[0, 'zoom 2'], [1, 'zoom 2'], [2, 'zoom 2']], places: [3], pending: 3 });
    mountNext(state, items, 'zoom 3', 2);
    expect(mountedItems(state, items, 'zoom 3')).toEqual({ shapes: [[0, 'zoom 3'], [1, 'zoom 3'], [2, 'zoom 2']], places: [3], pending: 1 });
  });

  it('unmounts at once what leaves the window, and mounts it again when it comes back', () => {
    const state = emptyMount<string>();
    mountNext(state, { shapes: [0, 1], places: [0, 1] }, 'a', Infinity);
    const panned: WindowItems = { shapes: [1, 7], places: [1, 2] };
    expect(mountedItems(state, panned, 'a')).toEqual({ shapes: [[1, 'a']], places: [1], pending: 2 });
    expect(mountedItems(state, { shapes: [0, 1], places: [0, 1] }, 'a').pending).toBe(2);
  });
});
