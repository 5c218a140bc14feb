// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportCase, exportEverything } from '../exchange/archiveExport';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { runImport } from '../model/runningImports';
import { storageBackendStore, type FolderStatus } from '../model/storageBackendStore';
import type { SaveStatus } from '../model/workspaceTypes';
import { workspaceStore } from '../model/workspaceStore';
import { presentationStore } from '../board/presentation/presentationStore';
import { combinedSaveStatus } from './saveIndicator';
import { shellStore } from '../ui/shellStore';
import { setTheme } from '../ui/theme';
import { TopBar } from './TopBar';
import { BoardTextEditors } from '../board/editors/BoardTextEditors';
import { insertTextElement } from '../board/insertTextElement';
import { appendElements, patchElement } from '../model/boardOps';
import { newNote } from '../model/elementFactories';
import { mapsStore } from '../maps/mapsStore';
import { composePage } from '../compose';

composePage();

vi.mock('../exchange/archiveExport', () => ({
  exportCase: vi.fn(async () => true),
  exportEverything: vi.fn(async () => true),
}));

beforeEach(() => {
  setTheme('pd');
  workspaceStore.setState({ ready: true, saveStatus: 'saved', cases: [], boards: {}, activeBoardId: null });
  storageBackendStore.setState({ api: null, folderStatus: 'idle' });
  activeDocumentStore.setState({ doc: null });
});
afterEach(cleanup);

describe('combinedSaveStatus', () => {
  it.each<[SaveStatus, FolderStatus, boolean, SaveStatus]>([
    ['saved', 'idle', false, 'saved'],
    ['saving', 'idle', false, 'saving'],
    ['saved', 'busy', false, 'saving'],
    ['saved', 'error', false, 'error'],
    ['error', 'busy', false, 'error'],
    ['saving', 'error', false, 'error'],
    ['saved', 'idle', true, 'saving'],
    ['saved', 'error', true, 'error'],
  ])('workspace %s with folder %s, importing %s, shows %s', (save, folder, importing, shown) => {
    expect(combinedSaveStatus(save, folder, importing)).toBe(shown);
  });
});

describe('TopBar', () => {
  it('with no document open, undo and redo are disabled', () => {
    render(<TopBar />);
    expect((screen.getByRole('button', { name: 'Cofnij' }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: 'Ponów' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('undo follows the open board as its history grows', () => {
    render(<TopBar />);
    const undo = () => (screen.getByRole('button', { name: 'Cofnij' }) as HTMLButtonElement).disabled;
    act(() => {
      const caseId = workspaceStore.getState().createCase('Sprawa');
      const boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
      workspaceStore.getState().openBoard(boardId);
    });
    expect(undo()).toBe(true);
    act(() => workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [...board.elements] })));
    expect(undo()).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Cofnij' }));
    expect(undo()).toBe(true);
    expect((screen.getByRole('button', { name: 'Ponów' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('undo and redo follow the open map\'s history', () => {
    render(<TopBar />);
    const disabled = (name: string) => (screen.getByRole('button', { name }) as HTMLButtonElement).disabled;
    let mapId = '';
    act(() => {
      mapId = mapsStore.getState().createMap('c');
      activeDocumentStore.getState().openMap(mapId);
    });
    expect(disabled('Cofnij')).toBe(true);
    act(() => mapsStore.getState().changeMap(mapId, (map) => ({ ...map, style: 'atlas' })));
    expect(disabled('Cofnij')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Cofnij' }));
    expect(mapsStore.getState().maps[mapId].style).toBe('');
    expect(disabled('Cofnij')).toBe(true);
    expect(disabled('Ponów')).toBe(false);
  });

  describe('with the editor of a note just placed open', () => {
    /** A board with two earlier steps (a note added, then moved), and a note placed as its tool places it. */
    function placeAfterTwoSteps() {
      render(
        <>
          <TopBar />
          <BoardTextEditors />
        </>,
      );
      const earlier = { ...newNote({ x: 500, y: 500 }, 'caveat'), text: 'Ślad' };
      let placed = '';
      act(() => {
        const ws = workspaceStore.getState();
        ws.openBoard(ws.createBoard(ws.createCase('Sprawa'), 'Tablica'));
        ws.changeBoard((board) => appendElements(board, [earlier]));
        ws.changeBoard((board) => patchElement(board, earlier.id, { x: 600 }));
        placed = insertTextElement('note', { x: 0, y: 0 }) as string;
      });
      const area = screen.getByRole('textbox', { name: 'Edycja tekstu' });
      expect(document.activeElement).toBe(area);
      return { area, placed };
    }
    const cards = () => {
      const state = workspaceStore.getState();
      return state.boards[state.activeBoardId as string].elements.map((el) => ['x' in el ? el.x : null, 'text' in el ? el.text : null]);
    };
    const pressUndo = () => {
      const button = screen.getByRole('button', { name: 'Cofnij' });
      // The press leaves the focus in the editor; the click ends the editing.
      expect(fireEvent.mouseDown(button)).toBe(false);
      act(() => void fireEvent.click(button));
    };

    it('takes back the blank note alone: every earlier change stays', () => {
      placeAfterTwoSteps();
      pressUndo();
      expect(screen.queryByRole('textbox')).toBeNull();
      expect(cards()).toEqual([[600, 'Ślad']]);
      act(() => workspaceStore.getState().undo());
      expect(cards()).toEqual([[500, 'Ślad']]);
    });

    it('with a typed text keeps it and takes back that step, as a click beside and "Cofnij" do', () => {
      const { area, placed } = placeAfterTwoSteps();
      fireEvent.change(area, { target: { value: 'Bilet kolejowy' } });
      pressUndo();
      expect(screen.queryByRole('textbox')).toBeNull();
      expect(cards()).toEqual([
        [600, 'Ślad'],
        [-110, ''],
      ]);
      act(() => workspaceStore.getState().redo());
      expect(workspaceStore.getState().boards[workspaceStore.getState().activeBoardId as string].elements[1]).toMatchObject({
        id: placed,
        text: 'Bilet kolejowy',
      });
    });
  });

  it('the save dot shows a folder write error even when the workspace has saved', () => {
    render(<TopBar />);
    const dot = () => screen.getByRole('status');
    expect(dot().className).toBe('save-dot save-saved');
    expect(dot().getAttribute('aria-label')).toBe('Zapisano');
    act(() => workspaceStore.setState({ saveStatus: 'saving' }));
    expect(dot().getAttribute('aria-label')).toBe('Zapisywanie…');
    act(() => {
      workspaceStore.setState({ saveStatus: 'saved' });
      storageBackendStore.setState({ folderStatus: 'error' });
    });
    expect(dot().className).toBe('save-dot save-error');
    expect(dot().textContent).toBe('Błąd zapisu');
  });

  it('the save dot shows "Zapisywanie…" while an import runs, and "Zapisano" once it ended', async () => {
    render(<TopBar />);
    const dot = () => screen.getByRole('status');
    let end!: () => void;
    let imported!: Promise<void>;
    act(() => {
      imported = runImport(() => new Promise<void>((resolve) => (end = resolve)));
    });
    expect(dot().getAttribute('aria-label')).toBe('Zapisywanie…');
    await act(async () => {
      end();
      await imported;
    });
    expect(dot().getAttribute('aria-label')).toBe('Zapisano');
  });
});

describe('MoreMenu', () => {
  const more = () => screen.getByRole('button', { name: 'Więcej' });
  const menu = () => screen.queryByTestId('export-menu');

  it('chooses a theme from the menu and closes', () => {
    render(<TopBar />);
    fireEvent.click(more());
    expect(more().getAttribute('aria-expanded')).toBe('true');
    const radios = screen.getAllByRole('menuitemradio');
    expect(radios.map((r) => [r.textContent, r.getAttribute('aria-checked')])).toEqual([
      ['Papier', 'true'],
      ['Tablica', 'false'],
    ]);
    fireEvent.click(radios[1]);
    expect(menu()).toBeNull();
    expect(document.documentElement.getAttribute('data-theme')).toBe('crime');
    fireEvent.click(more());
    expect(screen.getByRole('menuitemradio', { name: 'Tablica' }).getAttribute('aria-checked')).toBe('true');
  });

  it('Escape closes it and returns focus to "Więcej"; a press outside closes it', () => {
    render(
      <>
        <TopBar />
        <p data-testid="outside">poza</p>
      </>,
    );
    fireEvent.click(more());
    fireEvent.keyDown(screen.getByRole('checkbox'), { key: 'Escape' });
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(more());
    fireEvent.click(more());
    fireEvent.pointerDown(screen.getByRole('checkbox'));
    expect(menu()).not.toBeNull();
    fireEvent.pointerDown(screen.getByTestId('outside'));
    expect(menu()).toBeNull();
  });

  it('keeps the station check box while the bar stays mounted', () => {
    render(<TopBar />);
    fireEvent.click(more());
    fireEvent.click(screen.getByRole('checkbox', { name: 'Dołącz stacje BTS' }));
    fireEvent.click(more());
    fireEvent.click(more());
    expect((screen.getByRole('checkbox', { name: 'Dołącz stacje BTS' }) as HTMLInputElement).checked).toBe(true);
  });

  it('lists the export and view commands, enabled as their rules say, and runs a chosen one after closing', () => {
    shellStore.setState({ minimap: 'auto' });
    render(<TopBar />);
    fireEvent.click(more());
    const items = () => screen.getAllByRole('menuitem') as HTMLButtonElement[];
    expect(items().map((item) => [item.textContent, item.disabled])).toEqual([
      ['Eksportuj bieżące quovra', true],
      ['Pełna kopia zapasowa', false],
      ['Importuj…', false],
      ['Eksport PNG…', true],
      ['Minimapa', true],
      ['Tryb prezentacji', true],
    ]);
    expect(screen.getByRole('menuitem', { name: 'Pełna kopia zapasowa' }).title).toBe(
      'Pełna kopia zapasowa: wszystkie quovra, mapy, osoby i stacje BTS',
    );
    act(() => {
      const caseId = workspaceStore.getState().createCase('Sprawa');
      workspaceStore.getState().openBoard(workspaceStore.getState().createBoard(caseId, 'Tablica'));
    });
    expect(items().map((item) => item.disabled)).toEqual([false, false, false, false, false, false]);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Minimapa' }));
    expect(menu()).toBeNull();
    expect(shellStore.getState().minimap).toBe('on');
    fireEvent.click(more());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Tryb prezentacji' }));
    expect(presentationStore.getState().on).toBe(true);
    act(() => presentationStore.getState().exit());
  });

  it('exports the open case with the station check box as its option, and the full backup', () => {
    vi.mocked(exportCase).mockClear();
    vi.mocked(exportEverything).mockClear();
    let caseId = '';
    act(() => {
      caseId = workspaceStore.getState().createCase('Sprawa');
      workspaceStore.getState().openBoard(workspaceStore.getState().createBoard(caseId, 'Tablica'));
    });
    render(<TopBar />);
    fireEvent.click(more());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Eksportuj bieżące quovra' }));
    fireEvent.click(more());
    fireEvent.click(screen.getByRole('checkbox', { name: 'Dołącz stacje BTS' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Eksportuj bieżące quovra' }));
    fireEvent.click(more());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Pełna kopia zapasowa' }));
    expect(vi.mocked(exportCase).mock.calls).toEqual([
      [caseId, { bts: false }],
      [caseId, { bts: true }],
    ]);
    expect(exportEverything).toHaveBeenCalledTimes(1);
    expect(menu()).toBeNull();
  });
});
