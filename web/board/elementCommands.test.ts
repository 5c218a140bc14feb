import { beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../model/boardRecords';
import {
  newConnection,
  newEventCard,
  newHeading,
  newNote,
  newPersonCard,
  newPhoneCard,
} from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import {
  patchBoardElement,
  resetFontScale,
  setElementFont,
  setFieldShown,
  setFontScale,
  stepTextSize,
} from './elementCommands';

// One board with a note, a heading, a person card, an event card, a phone card
// and a thread between the note and the person card.
let el: { note: BoardElement; heading: BoardElement; person: BoardElement; event: BoardElement; phone: BoardElement; thread: BoardElement };

function elementOf(id: string): BoardElement {
  const { boards, activeBoardId } = workspaceStore.getState();
  const found = getOwn(boards, activeBoardId)?.elements.find((element) => element.id === id);
  if (!found) throw new Error(`no element ${id}`);
  return found;
}

/** Undoes every step of the active board and tells how many there were. */
function undoAll(): number {
  let steps = 0;
  while (workspaceStore.getState().canUndo()) {
    workspaceStore.getState().undo();
    steps += 1;
  }
  return steps;
}

function setUp(elements: BoardElement[]) {
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements }), { record: false });
}

beforeEach(() => {
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  const boardId = workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica');
  workspace.openBoard(boardId);
  const note = { ...newNote({ x: 0, y: 0 }, 'caveat'), textFont: 'caveat' } as BoardElement;
  const person = { ...newPersonCard({ x: 300, y: 0 }, 'p1', 'full'), textFont: 'patrick-hand' } as BoardElement;
  el = {
    note,
    heading: newHeading({ x: 0, y: 300 }, 'caveat-brush'),
    person,
    event: newEventCard({ x: 600, y: 0 }, 'e1'),
    phone: newPhoneCard({ x: 900, y: 0 }, '555'),
    thread: newConnection(note.id, person.id),
  };
  setUp(Object.values(el));
});

describe('element commands', () => {
  it.each<[string, () => void]>([
    ['patchBoardElement with the values it already has', () => patchBoardElement(el.note.id, { x: 0 })],
    ['patchBoardElement on an id not on the board', () => patchBoardElement('missing', { x: 5 })],
    ['resetFontScale at scale 1', () => resetFontScale(el.note.id)],
    ['setFontScale 1 at scale 1', () => setFontScale([el.note.id], 1)],
    ['setFieldShown of a field already shown', () => setFieldShown([el.person.id], 'notes', true)],
    ['setElementFont without a font on a note', () => setElementFont([el.note.id], undefined)],
  ])('%s records one step that changes nothing', (_name, run) => {
    const before = elementOf(el.note.id);
    const person = elementOf(el.person.id);
    run();
    expect(elementOf(el.note.id)).toEqual(before);
    expect(elementOf(el.person.id)).toEqual(person);
    expect(undoAll()).toBe(1);
  });

  it('does nothing without an active board', () => {
    workspaceStore.setState({ activeBoardId: null });
    for (const run of [
      () => patchBoardElement(el.note.id, { x: 9 }),
      () => setFontScale([el.note.id], 2),
      () => stepTextSize([el.note.id], 1),
    ]) run();
    expect(Object.values(workspaceStore.getState().boards).every((board) => (board.elements[0] as { x: number }).x === 0)).toBe(true);
  });

  it('patchBoardElement merges the changes and removes fields set to undefined, one step', () => {
    setUp([{ ...el.phone, label: 'Dom' } as BoardElement]);
    patchBoardElement(el.phone.id, { number: '600 100 200', label: undefined });
    expect(elementOf(el.phone.id)).toMatchObject({ number: '600 100 200' });
    expect('label' in elementOf(el.phone.id)).toBe(false);
    expect(undoAll()).toBe(1);
    expect(elementOf(el.phone.id)).toMatchObject({ number: '555', label: 'Dom' });
  });

  describe('stepTextSize', () => {
    it('records nothing when no scale changes (a note at 0.7 made smaller)', () => {
      setUp([{ ...el.note, fontScale: 0.7 } as BoardElement, el.thread]);
      stepTextSize([el.note.id, el.thread.id], -1);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 0.7 });
      expect(workspaceStore.getState().canUndo()).toBe(false);
    });

    it('changes only the note of a note, a thread and a heading, in one step', () => {
      stepTextSize([el.note.id, el.thread.id, el.heading.id], -1);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 0.9 });
      expect(elementOf(el.thread.id)).toEqual(el.thread);
      expect(elementOf(el.heading.id)).toEqual(el.heading);
      expect(undoAll()).toBe(1);
      expect('fontScale' in elementOf(el.note.id)).toBe(false);
    });

    it('skips what the filter refuses and stores a result of 1 as 1', () => {
      setUp([{ ...el.note, fontScale: 0.9 } as BoardElement, el.person]);
      stepTextSize([el.note.id, el.person.id], 1, (element) => element.kind === 'note');
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 1 });
      expect(elementOf(el.person.id)).toEqual(el.person);
    });

    it('stays within 2.5', () => {
      setUp([{ ...el.note, fontScale: 2.4 } as BoardElement]);
      stepTextSize([el.note.id], 3);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 2.5 });
    });
  });

  describe('setFontScale', () => {
    it('sets the scale on cards but not threads or headings; 1 removes the field', () => {
      const ids = [el.note.id, el.person.id, el.heading.id, el.thread.id];
      setFontScale(ids, 1.5);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 1.5 });
      expect(elementOf(el.person.id)).toMatchObject({ fontScale: 1.5 });
      expect(elementOf(el.heading.id)).toEqual(el.heading);
      expect(elementOf(el.thread.id)).toEqual(el.thread);
      setFontScale(ids, 1);
      expect('fontScale' in elementOf(el.note.id)).toBe(false);
      expect('fontScale' in elementOf(el.person.id)).toBe(false);
      expect(undoAll()).toBe(2);
    });

    it('records only when asked to', () => {
      setFontScale([el.note.id], 1.2);
      setFontScale([el.note.id], 1.3, false);
      setFontScale([el.note.id], 1.4, false);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 1.4 });
      expect(undoAll()).toBe(1);
      expect('fontScale' in elementOf(el.note.id)).toBe(false);
    });

    it('resetFontScale removes the scale in one step', () => {
      setUp([{ ...el.note, fontScale: 1.8 } as BoardElement]);
      resetFontScale(el.note.id);
      expect('fontScale' in elementOf(el.note.id)).toBe(false);
      expect(undoAll()).toBe(1);
      expect(elementOf(el.note.id)).toMatchObject({ fontScale: 1.8 });
    });
  });

  describe('setFieldShown', () => {
    it('hiding a default field and showing it again leaves no list', () => {
      setFieldShown([el.person.id], 'notes', false);
      expect(elementOf(el.person.id)).toMatchObject({ shown: [] });
      setFieldShown([el.person.id], 'notes', true);
      expect('shown' in elementOf(el.person.id)).toBe(false);
      expect(undoAll()).toBe(2);
    });

    it.each<[string, string[] | undefined, string, boolean, string[] | undefined]>([
      ['appends a shown field after the defaults', undefined, 'phone', true, ['notes', 'phone']],
      ['keeps the order of the list and moves a shown field last', ['phone', 'notes'], 'phone', true, ['notes', 'phone']],
      ['drops a hidden field', ['family', 'notes'], 'family', false, undefined],
      ['keeps a list that differs from the defaults', ['family'], 'phone', true, ['family', 'phone']],
    ])('%s', (_name, shown, field, isShown, expected) => {
      setUp([shown === undefined ? el.person : ({ ...el.person, shown } as BoardElement)]);
      setFieldShown([el.person.id], field, isShown);
      const after = elementOf(el.person.id);
      if (expected === undefined) expect('shown' in after).toBe(false);
      else expect(after).toMatchObject({ shown: expected });
    });

    it('uses the defaults of each kind and leaves other kinds alone', () => {
      setFieldShown([el.person.id, el.event.id, el.note.id], 'description', false);
      expect(elementOf(el.event.id)).toMatchObject({ shown: [] });
      // A person card does not offer a description: its list stays the default.
      expect('shown' in elementOf(el.person.id)).toBe(false);
      expect(elementOf(el.note.id)).toEqual(el.note);
      expect(undoAll()).toBe(1);
    });
  });

  describe('setElementFont', () => {
    it('with a font sets a heading font, a note font and text font, other cards text font; threads untouched', () => {
      setElementFont([el.note.id, el.heading.id, el.person.id, el.thread.id], 'courier-prime');
      expect(elementOf(el.note.id)).toMatchObject({ font: 'courier-prime', textFont: 'courier-prime' });
      expect(elementOf(el.heading.id)).toMatchObject({ font: 'courier-prime' });
      expect('textFont' in elementOf(el.heading.id)).toBe(false);
      expect(elementOf(el.person.id)).toMatchObject({ textFont: 'courier-prime' });
      expect(elementOf(el.thread.id)).toEqual(el.thread);
      expect(undoAll()).toBe(1);
    });

    it('without a font leaves notes and headings alone and removes the text font of other cards', () => {
      setElementFont([el.note.id, el.heading.id, el.person.id], undefined);
      expect(elementOf(el.note.id)).toEqual(el.note);
      expect(elementOf(el.heading.id)).toEqual(el.heading);
      expect('textFont' in elementOf(el.person.id)).toBe(false);
    });
  });
});
