import { beforeEach, describe, expect, it } from 'vitest';
import type { ConnectionElement } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';
import { connectEnds } from '../threads/connectEnds';
import { activate, activeBoard, boardOf, noteAt, threadBetween } from '../threads/threadFixtures';
import { threadStyleStore } from '../threads/threadStyleStore';
import { clampThreadWidth, setThreadColor, setThreadWidth, THREAD_COLORS, THREAD_WIDTHS } from './threadStyleCommands';

const thread = (id: string): ConnectionElement => activeBoard().elements.find((e) => e.id === id) as ConnectionElement;
const undo = () => workspaceStore.getState().undo();
const canUndo = () => workspaceStore.getState().canUndo();

beforeEach(() => {
  threadStyleStore.setState({}, true);
  activate(
    boardOf([
      noteAt('a'),
      noteAt('b', { x: 400, y: 0 }),
      noteAt('c', { x: 0, y: 400 }),
      threadBetween('t', 'a', 'b', { color: '#c0392b', width: 3 }),
    ]),
  );
});

describe('clampThreadWidth', () => {
  it.each([
    [2.2, 2],
    [2.25, 2.5],
    [2.74, 2.5],
    [0.2, 1],
    [0, 1],
    [-5, 1],
    [7.9, 8],
    [12, 8],
    [Number.NaN, 1],
    [Number.POSITIVE_INFINITY, 1],
  ])('%s gives %s', (width, expected) => {
    expect(clampThreadWidth(width)).toBe(expected);
  });
});

describe('the fixed choices', () => {
  it('lists the twelve colours and four widths in their order', () => {
    expect(THREAD_COLORS.map((c) => c.name)).toEqual([
      'czerwony', 'bordowy', 'pomarańczowy', 'żółty', 'zielony', 'turkusowy',
      'niebieski', 'granatowy', 'fioletowy', 'różowy', 'czarny', 'kremowy',
    ]);
    expect(THREAD_COLORS[0].value).toBe('#c0392b');
    expect(THREAD_WIDTHS.map((w) => [w.name, w.value])).toEqual([
      ['Cienka', 1],
      ['Normalna', 2],
      ['Gruba', 4],
      ['Bardzo gruba', 6],
    ]);
  });
});

describe('setThreadColor', () => {
  it('colours the thread in one step and new threads take the colour', () => {
    setThreadColor('t', '#1f6fd0');
    expect(thread('t').color).toBe('#1f6fd0');
    expect(threadStyleStore.getState().color).toBe('#1f6fd0');
    connectEnds({ id: 'a' }, { id: 'c' });
    const made = activeBoard().elements.find((e) => e.kind === 'connection' && e.toId === 'c') as ConnectionElement;
    expect(made.color).toBe('#1f6fd0');
    undo();
    undo();
    expect(thread('t').color).toBe('#c0392b');
    expect(canUndo()).toBe(false);
  });

  it('records a step even when the thread has that colour already', () => {
    const before = activeBoard();
    setThreadColor('t', '#c0392b');
    expect(canUndo()).toBe(true);
    undo();
    expect(activeBoard().elements).toEqual(before.elements);
  });

  it('leaves a live change out of the history', () => {
    setThreadColor('t', '#111111');
    setThreadColor('t', '#222222', false);
    setThreadColor('t', '#333333', false);
    expect(thread('t').color).toBe('#333333');
    undo();
    expect(thread('t').color).toBe('#c0392b');
    expect(canUndo()).toBe(false);
  });

  it.each([
    ['a card', 'a'],
    ['an element not on the board', 'gone'],
  ])('does nothing for %s', (_what, id) => {
    const before = activeBoard();
    setThreadColor(id, '#1f6fd0');
    expect(activeBoard()).toBe(before);
    expect(canUndo()).toBe(false);
    expect(threadStyleStore.getState()).toEqual({});
  });
});

describe('setThreadWidth', () => {
  it('sets the clamped width on the thread and for new threads', () => {
    setThreadWidth('t', 5.3);
    expect(thread('t').width).toBe(5.5);
    expect(threadStyleStore.getState().width).toBe(5.5);
    setThreadWidth('t', 40);
    expect(thread('t').width).toBe(8);
  });

  it('with none removes the width, and later new threads take the theme width', () => {
    threadStyleStore.setState({ color: '#1f6fd0', width: 6 });
    setThreadWidth('t', null);
    expect('width' in thread('t')).toBe(false);
    expect(threadStyleStore.getState()).toEqual({ color: '#1f6fd0' });
    connectEnds({ id: 'b' }, { id: 'c' });
    const made = activeBoard().elements.find((e) => e.kind === 'connection' && e.toId === 'c') as ConnectionElement;
    expect('width' in made).toBe(false);
    expect(made.color).toBe('#1f6fd0');
    undo();
    undo();
    expect(thread('t').width).toBe(3);
  });

  it('records a step when the width does not change, none on a thread without width included', () => {
    setThreadWidth('t', 3);
    setThreadWidth('t', null);
    setThreadWidth('t', null);
    undo();
    undo();
    expect(thread('t').width).toBe(3);
    undo();
    expect(thread('t').width).toBe(3);
    expect(canUndo()).toBe(false);
  });

  it('does nothing without an active board', () => {
    workspaceStore.setState({ activeBoardId: null });
    setThreadWidth('t', 2);
    expect(threadStyleStore.getState()).toEqual({});
  });
});
