import { beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../model/workspaceStore';
import { setAnchors, setBoardAnchors } from './anchorCommands';
import { activate, activeBoard, boardOf, mapWindowAt, noteAt, threadBetween } from './threadFixtures';

const anchorsOf = () => activeBoard().elements.map((e) => ('anchors' in e ? e.anchors : undefined));

beforeEach(() => {
  activate(boardOf([noteAt('a'), noteAt('b', undefined, { anchors: ['n'] }), mapWindowAt('m', 'map'), threadBetween('t', 'a', 'b')]));
});

describe('anchor commands', () => {
  it('setAnchors changes only the chosen elements, in one undo step', () => {
    setAnchors(['a'], ['s', 'n']);
    expect(anchorsOf()).toEqual([['n', 's'], ['n'], undefined, undefined]);
    workspaceStore.getState().undo();
    expect(anchorsOf()).toEqual([undefined, ['n'], undefined, undefined]);
  });

  it('setBoardAnchors reaches every element that takes anchors, and null clears them', () => {
    setBoardAnchors(['e']);
    expect(anchorsOf()).toEqual([['e'], ['e'], undefined, undefined]);
    setBoardAnchors(null);
    expect(anchorsOf()).toEqual([undefined, undefined, undefined, undefined]);
    workspaceStore.getState().undo();
    workspaceStore.getState().undo();
    expect(anchorsOf()).toEqual([undefined, ['n'], undefined, undefined]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });
});
