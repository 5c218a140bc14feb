// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { newHeading, newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { appendElements } from '../../model/boardOps';
import { BoardTextEditors } from './BoardTextEditors';
import { insertTextElement } from '../insertTextElement';

let boardId: string;
let otherId: string;

beforeEach(() => {
  resetPaletteStores();
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  otherId = workspaceStore.getState().createBoard(caseId, 'Druga');
  workspaceStore.getState().openBoard(boardId);
  workspaceStore.getState().setViewport({ x: 10, y: 20, scale: 2 });
});

afterEach(cleanup);

const state = () => workspaceStore.getState();
const textOf = (id: string, board = boardId) => {
  const element = state().boards[board].elements.find((e) => e.id === id);
  return element && 'text' in element ? element.text : undefined;
};

/** Puts the element on the board without an undo step and opens its editor. */
function edit(element: ReturnType<typeof newNote> | ReturnType<typeof newHeading>) {
  state().changeBoard((board) => appendElements(board, [element]), { record: false });
  render(<BoardTextEditors />);
  act(() => state().setEditingId(element.id));
  return screen.getByRole('textbox', { name: 'Edycja tekstu' }) as HTMLTextAreaElement;
}

describe('the note and heading editor', () => {
  it('opens a new heading all selected over the element; typing replaces it, Shift+Enter keeps it open, Enter commits once', () => {
    const heading = { ...newHeading({ x: 100, y: 50 }, 'courier-prime'), rotation: 15 };
    const area = edit(heading);
    expect(area.value).toBe('NAGŁÓWEK');
    expect([area.selectionStart, area.selectionEnd]).toEqual([0, 8]);
    expect(area.style.left).toBe('210px');
    expect(area.style.top).toBe('120px');
    expect(area.style.transform).toBe('rotate(15deg) scale(2)');
    expect(area.style.fontWeight).toBe('700');
    fireEvent.change(area, { target: { value: 'Świadkowie' } });
    expect(fireEvent.keyDown(area, { key: 'Enter', shiftKey: true })).toBe(true);
    expect(state().editingId).toBe(heading.id);
    fireEvent.change(area, { target: { value: 'Świadkowie\nz baru' } });
    expect(fireEvent.keyDown(area, { key: 'Enter' })).toBe(false);
    expect(textOf(heading.id)).toBe('Świadkowie\nz baru');
    expect(state().editingId).toBeNull();
    expect(screen.queryByRole('textbox')).toBeNull();
    state().undo();
    expect(textOf(heading.id)).toBe('NAGŁÓWEK');
    expect(state().canUndo()).toBe(false);
  });

  it('in a note makes a line on Enter and commits on Ctrl+Enter, with the caret at the end', () => {
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'Ślad' };
    const area = edit(note);
    expect([area.selectionStart, area.selectionEnd]).toEqual([4, 4]);
    expect(fireEvent.keyDown(area, { key: 'Enter' })).toBe(true);
    expect(state().editingId).toBe(note.id);
    fireEvent.change(area, { target: { value: 'Ślad\nopon' } });
    fireEvent.keyDown(area, { key: 'Enter', ctrlKey: true });
    expect(textOf(note.id)).toBe('Ślad\nopon');
    expect(state().editingId).toBeNull();
  });

  it.each([
    ['Escape after typing', (area: HTMLTextAreaElement) => {
      fireEvent.change(area, { target: { value: 'nie zapisuj' } });
      fireEvent.keyDown(area, { key: 'Escape' });
    }],
    ['leaving without a change', (area: HTMLTextAreaElement) => fireEvent.blur(area)],
  ])('%s changes nothing and adds no undo step', (_name, act_) => {
    const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'Ślad' };
    const area = edit(note);
    act_(area);
    expect(textOf(note.id)).toBe('Ślad');
    expect(state().canUndo()).toBe(false);
    expect(state().editingId).toBeNull();
  });

  it('keeps the typed text in one undo step of its own board when the board is left without a blur', () => {
    const note = newNote({ x: 0, y: 0 }, 'caveat');
    const area = edit(note);
    fireEvent.change(area, { target: { value: 'Zanotuj numer' } });
    // Closing the tab by its chord opens another board; the editor goes without a blur.
    act(() => state().openBoard(otherId));
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(textOf(note.id)).toBe('Zanotuj numer');
    expect(state().boards[otherId].elements).toEqual([]);
    act(() => state().openBoard(boardId));
    state().undo();
    expect(textOf(note.id)).toBe('');
    expect(state().canUndo()).toBe(false);
  });

  it('writes nothing when the element is gone, and opening another element keeps its editor', () => {
    const first = newNote({ x: 0, y: 0 }, 'caveat');
    const second = newNote({ x: 300, y: 0 }, 'caveat');
    state().changeBoard((board) => appendElements(board, [second]), { record: false });
    const area = edit(first);
    fireEvent.change(area, { target: { value: 'x' } });
    act(() => state().setEditingId(second.id));
    expect(state().editingId).toBe(second.id);
    expect(textOf(first.id)).toBe('x');
    const next = screen.getByRole('textbox', { name: 'Edycja tekstu' }) as HTMLTextAreaElement;
    fireEvent.change(next, { target: { value: 'y' } });
    act(() => state().changeBoard((board) => ({ ...board, elements: board.elements.filter((e) => e.id !== second.id) })));
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(state().boards[boardId].elements.map((e) => e.id)).toEqual([first.id]);
  });

  describe('a card placed to be typed into', () => {
    /** A note or heading placed as the tool places it, after one earlier step on the board. */
    function place(kind: 'note' | 'heading') {
      const earlier = newNote({ x: 500, y: 500 }, 'caveat');
      state().changeBoard((board) => appendElements(board, [earlier]));
      render(<BoardTextEditors />);
      let id: string | null = null;
      act(() => {
        id = insertTextElement(kind, { x: 0, y: 0 });
      });
      return { id: id as unknown as string, earlier: earlier.id, area: screen.getByRole('textbox', { name: 'Edycja tekstu' }) as HTMLTextAreaElement };
    }
    const ids = () => state().boards[boardId].elements.map((e) => e.id);

    it('opens its editor at once, focused; the typed sentence is its text', () => {
      const { id, area } = place('note');
      expect(state()).toMatchObject({ editingId: id, selection: [id], tool: 'select' });
      expect(document.activeElement).toBe(area);
      fireEvent.change(area, { target: { value: 'Kto otworzył sejf?' } });
      fireEvent.blur(area);
      expect(textOf(id)).toBe('Kto otworzył sejf?');
      expect(state().editingId).toBeNull();
    });

    it.each([
      ['note', 'Escape', (area: HTMLTextAreaElement) => fireEvent.keyDown(area, { key: 'Escape' })],
      ['note', 'a click elsewhere', (area: HTMLTextAreaElement) => fireEvent.blur(area)],
      ['note', 'spaces only', (area: HTMLTextAreaElement) => {
        fireEvent.change(area, { target: { value: '  \n ' } });
        fireEvent.blur(area);
      }],
      ['heading', 'its text removed', (area: HTMLTextAreaElement) => {
        fireEvent.change(area, { target: { value: '' } });
        fireEvent.keyDown(area, { key: 'Enter' });
      }],
    ] as const)('a %s left blank by %s goes within its creation step: one undo takes back the earlier step', (kind, _how, end) => {
      const { id, earlier, area } = place(kind);
      end(area);
      expect(ids()).toEqual([earlier]);
      expect(state()).toMatchObject({ editingId: null, selection: [] });
      state().undo();
      expect(ids()).toEqual([]);
      expect(state().canUndo()).toBe(false);
      state().redo();
      expect(ids()).toEqual([earlier]);
      expect(state().canRedo()).toBe(false);
      expect(ids()).not.toContain(id);
    });

    it('a new heading closed with Escape keeps its text and stays', () => {
      const { id, area } = place('heading');
      fireEvent.keyDown(area, { key: 'Escape' });
      expect(textOf(id)).toBe('NAGŁÓWEK');
    });

    it.each([
      ['note', 'Escape', ''],
      ['note', 'a click elsewhere', ''],
      ['heading', 'Escape', 'NAGŁÓWEK'],
      ['heading', 'a click elsewhere', 'NAGŁÓWEK'],
    ] as const)('a %s whose typed text ends by %s keeps it as one step after its creation', (kind, how, placedText) => {
      const { id, earlier, area } = place(kind);
      fireEvent.change(area, { target: { value: 'Bilet kolejowy' } });
      if (how === 'Escape') fireEvent.keyDown(area, { key: 'Escape' });
      else fireEvent.blur(area);
      expect(textOf(id)).toBe('Bilet kolejowy');
      expect(state().editingId).toBeNull();
      state().undo();
      expect(textOf(id)).toBe(placedText);
      state().undo();
      expect(ids()).toEqual([earlier]);
      state().redo();
      state().redo();
      expect(textOf(id)).toBe('Bilet kolejowy');
      expect(state().canRedo()).toBe(false);
    });

    it('Escape keeps the text only in the first editing: opened again, Escape drops what was typed', () => {
      const { id, area } = place('note');
      fireEvent.change(area, { target: { value: 'Bilet kolejowy' } });
      fireEvent.keyDown(area, { key: 'Escape' });
      act(() => state().setEditingId(id));
      const again = screen.getByRole('textbox', { name: 'Edycja tekstu' });
      fireEvent.change(again, { target: { value: 'Bilet lotniczy' } });
      fireEvent.keyDown(again, { key: 'Escape' });
      expect(textOf(id)).toBe('Bilet kolejowy');
      state().undo();
      expect(textOf(id)).toBe('');
    });

    it('a blank card whose creation step is no longer the newest goes as a step of its own', () => {
      const { id, earlier, area } = place('note');
      // A change recorded meanwhile on the same board (the properties panel, a command).
      act(() => state().changeBoard((board) => ({ ...board, elements: [...board.elements] })));
      fireEvent.keyDown(area, { key: 'Escape' });
      expect(ids()).toEqual([earlier]);
      state().undo();
      expect(ids()).toEqual([earlier, id]);
    });

    it('a pasted text makes a note without opening an editor', () => {
      render(<BoardTextEditors />);
      act(() => void insertTextElement('note', { x: 0, y: 0 }, 'wklejone'));
      expect(state().editingId).toBeNull();
      expect(screen.queryByRole('textbox')).toBeNull();
    });
  });
});
