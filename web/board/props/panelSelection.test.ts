import { describe, expect, it } from 'vitest';
import type { Board, BoardElement } from '../../model/boardRecords';
import { newConnection, newHeading, newNote, newPersonCard } from '../../model/elementFactories';
import { newBoard } from '../../model/recordFactories';
import { panelChoiceKey, panelChoiceOf, type PanelChoice } from './panelSelection';

const note1 = { ...newNote({ x: 0, y: 0 }, 'caveat'), id: 'n1', z: 0 };
const note2 = { ...newNote({ x: 0, y: 0 }, 'caveat'), id: 'n2', z: 1 };
const heading1 = { ...newHeading({ x: 0, y: 0 }, 'caveat'), id: 'h1', z: 2 };
const heading2 = { ...newHeading({ x: 0, y: 0 }, 'caveat'), id: 'h2', z: 3 };
const person = { ...newPersonCard({ x: 0, y: 0 }, 'p'), id: 'p1', z: 4 };
const thread = { ...newConnection('n1', 'p1'), id: 't1', z: 5 };
const elements: BoardElement[] = [note1, note2, heading1, heading2, person, thread];
const board: Board = { ...newBoard('c', 'B'), id: 'b', elements };

const choose = (selection: string[], activeBoardId: string | null = 'b'): PanelChoice =>
  panelChoiceOf(panelChoiceKey({ boards: { b: board }, activeBoardId, selection }));

describe('which properties panel the selection calls for', () => {
  it.each<[string, string[], PanelChoice]>([
    ['nothing selected', [], { kind: 'none' }],
    ['one note', ['n1'], { kind: 'single', id: 'n1' }],
    ['one heading', ['h1'], { kind: 'single', id: 'h1' }],
    ['one thread', ['t1'], { kind: 'single', id: 't1' }],
    ['an id not on the board', ['gone'], { kind: 'none' }],
    ['a note and a thread', ['n1', 't1'], { kind: 'none' }],
    ['two headings', ['h1', 'h2'], { kind: 'none' }],
    ['a note and a heading', ['n1', 'h1'], { kind: 'none' }],
    ['two notes', ['n1', 'n2'], { kind: 'multiple', ids: ['n1', 'n2'] }],
    // Board order, threads and headings left out.
    ['a person, a heading, a thread and a note', ['p1', 'h1', 't1', 'n1'], { kind: 'multiple', ids: ['n1', 'p1'] }],
  ])('%s', (_name, selection, expected) => {
    expect(choose(selection)).toEqual(expected);
  });

  it('gives nothing without an active board', () => {
    expect(choose(['n1'], null)).toEqual({ kind: 'none' });
  });

  it('gives the same text while the eligible set stays the same', () => {
    const before = panelChoiceKey({ boards: { b: board }, activeBoardId: 'b', selection: ['n1', 'n2', 't1'] });
    const moved: Board = { ...board, elements: [{ ...note1, x: 500 }, ...elements.slice(1)] };
    expect(panelChoiceKey({ boards: { b: moved }, activeBoardId: 'b', selection: ['n2', 'n1'] })).toBe(before);
  });
});
