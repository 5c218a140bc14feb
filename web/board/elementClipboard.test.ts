import { describe, expect, it } from 'vitest';
import type { BoardElement, ConnectionElement } from '../model/boardRecords';
import { newConnection, newNote, newPersonCard } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore } from '../model/workspaceStore';
import { createElementClipboard, isClipboardMarker } from './elementClipboard';

/** A clipboard whose system writes the test settles by hand. */
function setup() {
  const workspace = createWorkspaceStore(noPersistence);
  const writes: { text: string; succeed: () => Promise<void>; fail: () => Promise<void> }[] = [];
  const clipboard = createElementClipboard({
    workspace,
    writeText: (text) =>
      new Promise<void>((resolve, reject) => {
        const settle = (done: () => void) => async () => {
          done();
          await Promise.resolve();
        };
        writes.push({ text, succeed: settle(resolve), fail: settle(() => reject(new Error('refused'))) });
      }),
  });
  const caseId = workspace.getState().createCase('Sprawa');
  const boardId = workspace.getState().createBoard(caseId, 'Tablica');
  workspace.getState().openBoard(boardId);
  const a = newNote({ x: 0, y: 0 }, 'caveat');
  const b = { ...newPersonCard({ x: 400, y: 100 }, 'person-1'), z: 1 };
  const c = { ...newNote({ x: 900, y: 0 }, 'caveat'), z: 2 };
  const ab = { ...newConnection(a.id, b.id, '#1f6fd0', 4), fromItem: undefined, label: 'zna' };
  const bc = newConnection(b.id, c.id);
  workspace.getState().changeBoard((board) => ({ ...board, elements: [a, ab, b, c, bc] }), { record: false });
  const elements = () => getOwn(workspace.getState().boards, boardId)?.elements ?? [];
  const select = (...ids: string[]) => workspace.getState().setSelection(ids);
  return { workspace, clipboard, writes, boardId, a, b, c, ab, bc, elements, select };
}

const isThread = (el: BoardElement): el is ConnectionElement => el.kind === 'connection';

describe('copySelection', () => {
  it.each([
    ['one card', (s: ReturnType<typeof setup>) => [s.a.id], 'Morvenna: skopiowano 1 element'],
    ['two cards and their thread', (s: ReturnType<typeof setup>) => [s.a.id, s.b.id, s.ab.id], 'Morvenna: skopiowano 3 elem.'],
    ['two cards, their thread unselected', (s: ReturnType<typeof setup>) => [s.a.id, s.b.id], 'Morvenna: skopiowano 3 elem.'],
    [
      'two cards and a thread to an unselected card, which stays behind',
      (s: ReturnType<typeof setup>) => [s.a.id, s.c.id, s.ab.id],
      'Morvenna: skopiowano 2 elem.',
    ],
  ])('%s writes its marker', (_name, chosen, marker) => {
    const s = setup();
    s.select(...chosen(s));
    expect(s.clipboard.copySelection()).toBe(true);
    expect(s.writes.map((w) => w.text)).toEqual([marker]);
  });

  it('copies nothing from threads alone and keeps the earlier copy', async () => {
    const s = setup();
    s.select(s.a.id);
    s.clipboard.copySelection();
    s.select(s.ab.id, s.bc.id);
    expect(s.clipboard.copySelection()).toBe(false);
    expect(s.writes).toHaveLength(1);
    expect(s.clipboard.hasCopiedElements()).toBe(true);
    expect(s.clipboard.pasteElements()).toBe(true);
    expect(s.elements().filter((el) => el.kind === 'note' && el.x === 20)).toHaveLength(1);
  });

  it('copies nothing without an open board', () => {
    const s = setup();
    s.select(s.a.id);
    s.workspace.setState({ activeBoardId: null });
    expect(s.clipboard.copySelection()).toBe(false);
    expect(s.clipboard.hasCopiedElements()).toBe(false);
  });
});

describe('pasteElements', () => {
  it('lands three pastes 20, 40 and 60 units on, each selecting only its new cards, threads joining the copies', async () => {
    const s = setup();
    s.select(s.a.id, s.b.id);
    s.clipboard.copySelection();
    await s.writes[0].succeed();
    const before = s.elements().length;
    for (const shift of [20, 40, 60]) {
      expect(s.clipboard.pasteElements()).toBe(true);
      const selection = s.workspace.getState().selection;
      expect(selection).toHaveLength(2);
      const pasted = s.elements().filter((el) => selection.includes(el.id));
      expect(pasted.map((el) => (isThread(el) ? null : [el.kind, el.x, el.y]))).toEqual([
        ['note', shift, shift],
        ['person', 400 + shift, 100 + shift],
      ]);
      const thread = s.elements().find((el) => isThread(el) && selection.includes(el.fromId));
      expect(thread).toMatchObject({ toId: selection[1], color: '#1f6fd0', width: 4, label: 'zna' });
    }
    expect(s.elements()).toHaveLength(before + 3 * 3);
    // The copies lie on top, cards below their thread.
    const top = s.elements().slice(-3);
    expect(top.map((el) => el.kind)).toEqual(['note', 'person', 'connection']);
    expect(top[0].z).toBeGreaterThan(s.c.z);
  });

  it('centres the copied group on a given point without counting an offset', () => {
    const s = setup();
    s.select(s.a.id, s.b.id);
    s.clipboard.copySelection();
    s.clipboard.pasteElements();
    // The copied cards span (0, 0)–(620, 290): a note 220 × 160 and a person card from (400, 100).
    expect(s.clipboard.pasteElements({ x: 1000, y: 1000 })).toBe(true);
    const pasted = s.elements().filter((el) => s.workspace.getState().selection.includes(el.id));
    const person = pasted.find((el) => el.kind === 'person');
    const width = person && !isThread(person) ? person.width : 0;
    const height = person && !isThread(person) ? person.height : 0;
    const right = 400 + width;
    const bottom = Math.max(160, 100 + height);
    expect(pasted.map((el) => (isThread(el) ? null : [el.x, el.y]))).toEqual([
      [1000 - right / 2, 1000 - bottom / 2],
      [1000 - right / 2 + 400, 1000 - bottom / 2 + 100],
    ]);
    // The next paste without a point is the third paste: 60 units on.
    s.clipboard.pasteElements();
    const third = s.elements().find((el) => el.kind === 'note' && s.workspace.getState().selection.includes(el.id));
    expect(third && !isThread(third) ? [third.x, third.y] : null).toEqual([60, 60]);
  });

  it('makes one undo step per paste and keeps the references of the copies', () => {
    const s = setup();
    s.select(s.b.id);
    s.clipboard.copySelection();
    s.clipboard.pasteElements();
    s.clipboard.pasteElements();
    const people = s.elements().filter((el) => el.kind === 'person');
    expect(people.map((el) => (el.kind === 'person' ? el.personId : null))).toEqual(['person-1', 'person-1', 'person-1']);
    expect(new Set(people.map((el) => el.id)).size).toBe(3);
    s.workspace.getState().undo();
    expect(s.elements().filter((el) => el.kind === 'person')).toHaveLength(2);
    s.workspace.getState().undo();
    expect(s.elements().filter((el) => el.kind === 'person')).toHaveLength(1);
  });

  it('pastes nothing with nothing copied or no open board', () => {
    const s = setup();
    expect(s.clipboard.pasteElements()).toBe(false);
    s.select(s.a.id);
    s.clipboard.copySelection();
    s.workspace.setState({ activeBoardId: null });
    expect(s.clipboard.pasteElements()).toBe(false);
  });
});

describe('clipboardIsOurs', () => {
  it('clears the copy when the system clipboard was overwritten after a successful marker write', async () => {
    const s = setup();
    s.select(s.a.id);
    s.clipboard.copySelection();
    await s.writes[0].succeed();
    expect(s.clipboard.clipboardIsOurs('Morvenna: skopiowano 1 element')).toBe(true);
    expect(s.clipboard.clipboardIsOurs('   ')).toBe(true);
    expect(s.clipboard.clipboardIsOurs('tekst z innego programu')).toBe(false);
    expect(s.clipboard.hasCopiedElements()).toBe(false);
    expect(s.clipboard.pasteElements()).toBe(false);
  });

  it('counts any text as ours while the marker write failed or is still pending', async () => {
    const s = setup();
    s.select(s.a.id);
    s.clipboard.copySelection();
    expect(s.clipboard.clipboardIsOurs('cokolwiek')).toBe(true);
    await s.writes[0].fail();
    expect(s.clipboard.clipboardIsOurs('tekst z innego programu')).toBe(true);
    expect(s.clipboard.pasteElements()).toBe(true);
  });

  it('remembers only the latest write, and a clear cancels a pending one', async () => {
    const s = setup();
    s.select(s.a.id);
    s.clipboard.copySelection();
    s.select(s.a.id, s.b.id);
    s.clipboard.copySelection();
    await s.writes[1].succeed();
    await s.writes[0].succeed();
    expect(s.clipboard.clipboardIsOurs('Morvenna: skopiowano 1 element')).toBe(false);

    s.select(s.a.id);
    s.clipboard.copySelection();
    s.clipboard.clearElementClipboard();
    s.select(s.b.id);
    s.clipboard.copySelection();
    await s.writes[2].succeed();
    // The cleared write set no marker; the latest is still pending, so anything is ours.
    expect(s.clipboard.clipboardIsOurs('Morvenna: skopiowano 1 element')).toBe(true);
    expect(s.clipboard.hasCopiedElements()).toBe(true);
  });

  it('is false with nothing copied', () => {
    expect(setup().clipboard.clipboardIsOurs('')).toBe(false);
  });
});

describe('isClipboardMarker', () => {
  it.each([
    ['Morvenna: skopiowano 1 element', true],
    ['Morvenna: skopiowano 3 elem.', true],
    ['  Quovrant: skopiowano 12 elem.  ', true],
    ['Morvenna: skopiowano 12 element', true],
    ['Morvenna: skopiowano  3 elem.', false],
    ['Morvenna: skopiowano 3 elem', false],
    ['Morvenna: skopiowano x elem.', false],
    ['Morvenna: skopiowano ٣ elem.', false],
    ['morvenna: skopiowano 3 elem.', false],
    ['Morvenna: skopiowano 3 elem. i coś', false],
    ['', false],
  ])('%j gives %s', (text, expected) => {
    expect(isClipboardMarker(text)).toBe(expected);
  });
});
