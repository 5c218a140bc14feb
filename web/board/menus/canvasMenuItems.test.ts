import { beforeEach, describe, expect, it } from 'vitest';
import { newNote } from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { isSeparator, isSubmenu, type ContextMenuAction, type ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import { clearElementClipboard, copySelection } from '../elementClipboard';
import { closeRecordingInsert, recordingInsertStore } from '../recordingInsertStore';
import { canvasMenuItems } from './canvasMenuItems';

const shape = (items: readonly ContextMenuItem[]) => items.map((item) => (isSeparator(item) ? '—' : item.label));

function action(items: readonly ContextMenuItem[], label: string): ContextMenuAction {
  const item = items.find((candidate) => !isSeparator(candidate) && candidate.label === label);
  if (item === undefined || isSeparator(item) || isSubmenu(item)) throw new Error(`no action ${label}`);
  return item;
}

const elements = () => {
  const { boards, activeBoardId } = workspaceStore.getState();
  return getOwn(boards, activeBoardId)?.elements ?? [];
};

beforeEach(() => {
  clearElementClipboard();
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  workspace.openBoard(workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica'));
  const a = { ...newNote({ x: 0, y: 0 }, 'caveat'), width: 100, height: 100, z: 0 };
  const b = { ...newNote({ x: 200, y: 100 }, 'caveat'), width: 100, height: 100, z: 1 };
  workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [a, b] }), { record: false });
});

describe('canvasMenuItems', () => {
  it('offers adding, paste, select all and fit', () => {
    const items = canvasMenuItems({ x: 0, y: 0 });
    expect(shape(items)).toEqual(['Dodaj tutaj', 'Wklej', '—', 'Zaznacz wszystko', 'Dopasuj widok']);
    const add = items[0];
    if (!isSubmenu(add)) throw new Error('no submenu');
    expect(shape(add.submenu)).toEqual([
      'Notatka',
      'Nagłówek',
      'Zdjęcie…',
      'Nagranie…',
      'Osoba…',
      'Miejsce…',
      'Wydarzenie',
      'Kronika',
      'Numer telefonu',
      'Mapa…',
      'Oś czasu…',
    ]);
  });

  it('adds a note centred on the clicked point', () => {
    const add = canvasMenuItems({ x: 500, y: 400 })[0];
    if (!isSubmenu(add)) throw new Error('no submenu');
    action(add.submenu, 'Notatka').run();
    const note = elements().at(-1);
    expect(note?.kind).toBe('note');
    if (note === undefined || note.kind === 'connection') return;
    expect([note.x + note.width / 2, note.y + note.height / 2]).toEqual([500, 400]);
  });

  it('opens the recording dialog with the clicked point', () => {
    closeRecordingInsert();
    const add = canvasMenuItems({ x: 500, y: 400 })[0];
    if (!isSubmenu(add)) throw new Error('no submenu');
    action(add.submenu, 'Nagranie…').run();
    expect(recordingInsertStore.getState()).toEqual({ open: true, at: { x: 500, y: 400 } });
  });

  it('pastes nothing with nothing copied, and else centres the copies on the clicked point', () => {
    expect(action(canvasMenuItems({ x: 0, y: 0 }), 'Wklej').disabled).toBe(true);
    const ids = elements().map((el) => el.id);
    workspaceStore.getState().setSelection(ids);
    copySelection();
    const paste = action(canvasMenuItems({ x: 1000, y: 1000 }), 'Wklej');
    expect(paste.disabled).toBe(false);
    paste.run();
    const copies = elements().filter((el) => !ids.includes(el.id));
    expect(copies.map((el) => el.kind !== 'connection' && [el.x, el.y])).toEqual([
      [850, 900],
      [1050, 1000],
    ]);
    expect(workspaceStore.getState().selection).toEqual(copies.map((el) => el.id));
  });

  it('selects every element of the board', () => {
    action(canvasMenuItems({ x: 0, y: 0 }), 'Zaznacz wszystko').run();
    expect(workspaceStore.getState().selection).toEqual(elements().map((el) => el.id));
  });
});
