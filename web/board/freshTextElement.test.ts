import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { activityLogStore, installActivityLogStore } from '../model/activityLog';
import { appendElements, patchElement } from '../model/boardOps';
import { newNote } from '../model/elementFactories';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { freshTextWentDuring, isFreshText, settleFreshText, skipsBlankFreshText } from './freshTextElement';
import { insertTextElement } from './insertTextElement';

let workspace: WorkspaceStore;
let boardId: string;
let uninstallLog: () => void;

beforeEach(() => {
  uninstallLog = installActivityLogStore();
  activityLogStore.setState({ entries: [] });
  workspace = createWorkspaceStore(noPersistence);
  boardId = workspace.getState().createBoard(workspace.getState().createCase('Sprawa'), 'Tablica');
  workspace.getState().openBoard(boardId);
  // An earlier change on the board, with its own entry.
  workspace.getState().changeBoard((board) => appendElements(board, [{ ...newNote({ x: 500, y: 500 }, 'caveat'), text: 'Ślad' }]));
  activityLogStore.getState().seal();
});

afterEach(() => uninstallLog());

const labels = () => activityLogStore.getState().entries.map((entry) => entry.label);
const texts = () => workspace.getState().boards[boardId].elements.map((element) => ('text' in element ? element.text : null));

/** Places a card as the tool does and ends its first editing with `text`, as the editor does. */
function placeAndEnd(kind: 'note' | 'heading', text: string | null, meanwhile?: () => void): string {
  const id = insertTextElement(kind, { x: 0, y: 0 }, undefined, workspace) as string;
  meanwhile?.();
  if (text !== null && !skipsBlankFreshText(boardId, id, text)) {
    workspace.getState().changeBoard((board) => patchElement(board, id, { text }), { boardId });
  }
  settleFreshText(boardId, id, workspace);
  return id;
}

describe('a card placed to be typed into', () => {
  it.each([
    ['note', ''],
    ['note', ' \n '],
    ['heading', ''],
  ] as const)('a %s whose first editing ends with %j goes with its creation step and its "added" entry', (kind, text) => {
    placeAndEnd(kind, text);
    expect(texts()).toEqual(['Ślad']);
    expect(labels()).toEqual(['Dodano notatkę „Ślad”']);
    workspace.getState().undo();
    expect(texts()).toEqual([]);
    expect(workspace.getState().canUndo()).toBe(false);
  });

  it.each([
    ['note', 'Bilet kolejowy', 'Dodano notatkę „Bilet kolejowy”'],
    ['heading', 'Peron 3', 'Dodano nagłówek „Peron 3”'],
    ['heading', null, 'Dodano nagłówek „NAGŁÓWEK”'],
  ] as const)('a %s ending with %j stays, with one entry of its creation', (kind, text, label) => {
    placeAndEnd(kind, text);
    expect(labels()).toEqual([label, 'Dodano notatkę „Ślad”']);
  });

  it('a blank card whose creation step is no longer the newest goes as a step of its own; the change made meanwhile keeps its entry', () => {
    placeAndEnd('note', '', () => {
      activityLogStore.getState().seal();
      workspace.getState().changeBoard((board) => patchElement(board, board.elements[0].id, { color: '#ffffff' }));
    });
    expect(texts()).toEqual(['Ślad']);
    expect(labels()).toEqual(['Zmieniono notatkę „Ślad”', 'Dodano notatkę „Ślad”']);
    workspace.getState().undo();
    expect(texts()).toEqual(['Ślad', '']);
  });

  it('is fresh only until its first editing ends, and only on its own board', () => {
    const id = insertTextElement('note', { x: 0, y: 0 }, undefined, workspace) as string;
    expect(isFreshText(boardId, id)).toBe(true);
    expect(isFreshText('inna-tablica', id)).toBe(false);
    workspace.getState().changeBoard((board) => patchElement(board, id, { text: 'Bilet' }), { boardId });
    settleFreshText(boardId, id, workspace);
    expect(isFreshText(boardId, id)).toBe(false);
    // Its next editing ends blank: the card stays, as any other card would.
    expect(skipsBlankFreshText(boardId, id, '')).toBe(false);
    expect(settleFreshText(boardId, id, workspace)).toBe(false);
  });

  it.each([
    ['a blank card', '', true],
    ['a card with its text', 'Bilet kolejowy', false],
  ] as const)('freshTextWentDuring tells whether ending the editing of %s took it back', (_name, text, went) => {
    const id = insertTextElement('note', { x: 0, y: 0 }, undefined, workspace) as string;
    const result = freshTextWentDuring(() => {
      if (!skipsBlankFreshText(boardId, id, text)) {
        workspace.getState().changeBoard((board) => patchElement(board, id, { text }), { boardId });
      }
      settleFreshText(boardId, id, workspace);
    });
    expect(result).toBe(went);
    expect(freshTextWentDuring(() => {})).toBe(false);
  });
});
