// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, act } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { newPerson } from '../../model/recordFactories';
import { workspaceStore, useWorkspace } from '../../model/workspaceStore';
import { note, thread } from '../../registry/links/linkFixtures';
import { personsStore } from '../../registry/personsStore';
import { byId } from '../../registry/registryStoreKit';
import { ElementNoteField } from './ElementNoteField';

let boardId: string;

const element = (id: string): BoardElement =>
  workspaceStore.getState().boards[boardId].elements.find((candidate) => candidate.id === id)!;

function Host({ id }: { id: string }) {
  const current = useWorkspace((state) => state.boards[boardId]?.elements.find((candidate) => candidate.id === id));
  return current ? <ElementNoteField id={id} note={current.note ?? ''} showNote={current.showNote} /> : null;
}

beforeEach(() => {
  personsStore.setState({ persons: byId([newPerson({ id: 'jk', firstName: 'Jan', lastName: 'Kowalski' })]) });
  const ws = workspaceStore.getState();
  const caseId = ws.createCase('Sprawa');
  boardId = ws.createBoard(caseId, 'Tablica');
  ws.changeBoard(
    (board) => ({ ...board, elements: [{ ...note('n', 'Spotkanie z @Jan Kowalski'), note: 'stara' }, note('m'), thread('t', 'n', 'm')] }),
    { boardId, record: false },
  );
  ws.openBoard(boardId);
});

afterEach(cleanup);

const area = () => screen.getByRole('textbox', { name: 'Notatka' });
const undo = () => act(() => workspaceStore.getState().undo());

function visit(texts: string[]) {
  fireEvent.focus(area());
  for (const text of texts) fireEvent.change(area(), { target: { value: text } });
  fireEvent.blur(area());
}

describe('ElementNoteField', () => {
  it('makes one undo step of one editing visit, however many changes it held', () => {
    render(<Host id="m" />);
    visit(['P', 'Pi', 'Pierwsza']);
    visit(['Pierwsza!', 'Pierwsza!!']);
    expect(element('m').note).toBe('Pierwsza!!');
    undo();
    expect(element('m').note).toBe('Pierwsza');
    expect((area() as HTMLTextAreaElement).value).toBe('Pierwsza');
    undo();
    expect(element('m').note ?? '').toBe('');
  });

  it('counts mentions over the element own text and the note', () => {
    render(<Host id="m" />);
    visit(['z @Jan Kowalski']);
    expect(element('m').mentions).toEqual(['jk']);
    visit(['z nikim']);
    expect(element('m').mentions).toEqual([]);
    cleanup();
    render(<Host id="n" />);
    visit(['z nikim']);
    // The note mentions nobody, the note card's own text still does.
    expect(element('n').mentions).toEqual(['jk']);
  });

  it("reads a thread's label as its own text", () => {
    workspaceStore.getState().changeBoard(
      (board) => ({ ...board, elements: board.elements.map((el) => (el.id === 't' ? { ...el, label: '@Jan Kowalski' } : el)) }),
      { record: false },
    );
    render(<Host id="t" />);
    visit(['nitka']);
    expect(element('t')).toMatchObject({ note: 'nitka', mentions: ['jk'] });
  });

  it('offers "Pokaż notatkę na tablicy" only for a note with text and writes it as its own step', () => {
    render(<Host id="m" />);
    expect(screen.queryByRole('checkbox')).toBeNull();
    visit(['  ']);
    expect(screen.queryByRole('checkbox')).toBeNull();
    visit(['treść']);
    const check = screen.getByRole('checkbox', { name: 'Pokaż notatkę na tablicy' }) as HTMLInputElement;
    expect(check.checked).toBe(true);
    fireEvent.click(check);
    expect(element('m').showNote).toBe(false);
    expect(check.checked).toBe(false);
    undo();
    expect(element('m')).toMatchObject({ note: 'treść' });
    expect(element('m').showNote).toBeUndefined();
  });
});
