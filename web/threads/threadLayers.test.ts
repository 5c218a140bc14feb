import { describe, expect, it, beforeEach } from 'vitest';
import { workspaceStore } from '../model/workspaceStore';
import { activate, activeBoard, boardOf, threadBetween } from './threadFixtures';
import { setThreadLayer, splitThreadsByLayer, threadLayerOf } from './threadLayers';

describe('splitThreadsByLayer', () => {
  const threads = [
    threadBetween('auto', 'a', 'b'),
    threadBetween('below', 'a', 'b', { layer: 'below' }),
    threadBetween('below-selected', 'a', 'b', { layer: 'below' }),
    threadBetween('translucent', 'a', 'b', { layer: 'translucent' }),
  ];

  it('puts only unselected below threads under the cards', () => {
    const { below, above } = splitThreadsByLayer(threads, new Set(['below-selected']));
    expect(below.map((t) => t.id)).toEqual(['below']);
    expect(above.map((t) => t.id)).toEqual(['auto', 'below-selected', 'translucent']);
  });

  it('keeps a selected below thread under the cards when no selection is passed (PNG export)', () => {
    expect(splitThreadsByLayer(threads, new Set()).below.map((t) => t.id)).toEqual(['below', 'below-selected']);
  });
});

describe('setThreadLayer', () => {
  beforeEach(() => {
    activate(
      boardOf([
        threadBetween('t1', 'a', 'b'),
        threadBetween('t2', 'a', 'b', { layer: 'above' }),
        threadBetween('t3', 'a', 'b', { layer: 'below' }),
      ]),
    );
  });

  it('sets the layer of the chosen threads in one undo step, writing no field for auto', () => {
    setThreadLayer(['t1', 't2'], 'below');
    expect(activeBoard().elements.map((e) => (e.kind === 'connection' ? e.layer : null))).toEqual(['below', 'below', 'below']);
    setThreadLayer(['t1', 't3'], 'auto');
    const [t1, t2, t3] = activeBoard().elements;
    expect('layer' in t1).toBe(false);
    expect('layer' in t3).toBe(false);
    expect(threadLayerOf(t2 as never)).toBe('below');
    workspaceStore.getState().undo();
    expect(activeBoard().elements.map((e) => (e.kind === 'connection' ? e.layer : null))).toEqual(['below', 'below', 'below']);
  });

  it('makes no undo step when every chosen thread already has the layer', () => {
    setThreadLayer(['t3'], 'below');
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });
});
