import { beforeEach, describe, expect, it } from 'vitest';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { setTheme } from '../ui/theme';
import { insertTextElement } from './insertTextElement';

let workspace: WorkspaceStore;
beforeEach(() => {
  workspace = createWorkspaceStore(noPersistence);
  const boardId = workspace.getState().createBoard(workspace.getState().createCase('Sprawa'), 'Tablica');
  workspace.getState().openBoard(boardId);
  workspace.getState().setTool('heading');
});

const elements = () => {
  const state = workspace.getState();
  return state.boards[state.activeBoardId!].elements;
};

describe('inserting notes and headings', () => {
  it.each([
    ['pd', 'note', { width: 220, height: 160, font: 'patrick-hand', color: '#fff9c4' }],
    ['crime', 'note', { width: 220, height: 160, font: 'caveat', color: '#e8d9a8' }],
    ['pd', 'heading', { width: 400, height: 70, font: 'courier-prime' }],
    ['crime', 'heading', { width: 400, height: 70, font: 'caveat-brush' }],
  ] as const)('makes a %s %s centred on the point, selected, one undo step, back to the select tool', (theme, kind, look) => {
    setTheme(theme);
    const id = insertTextElement(kind, { x: 500, y: 300 }, undefined, workspace);
    const [made] = elements();
    expect(made).toMatchObject({ id, kind, x: 500 - look.width / 2, y: 300 - look.height / 2, ...look });
    expect(workspace.getState()).toMatchObject({ selection: [id], tool: 'select' });
    workspace.getState().undo();
    expect(elements()).toEqual([]);
  });

  it('puts a given text into the note, on top of the board', () => {
    insertTextElement('note', { x: 0, y: 0 }, 'pierwsza', workspace);
    insertTextElement('note', { x: 0, y: 0 }, 'druga\nlinia', workspace);
    expect(elements().map((el) => [el.z, (el as { text: string }).text])).toEqual([
      [1, 'pierwsza'],
      [2, 'druga\nlinia'],
    ]);
  });

  it('does nothing without an active board', () => {
    workspace.setState({ activeBoardId: null });
    expect(insertTextElement('note', { x: 0, y: 0 }, undefined, workspace)).toBeNull();
  });
});
