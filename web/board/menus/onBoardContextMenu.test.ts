import type Konva from 'konva';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newConnection, newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { closeContextMenu, contextMenuStore, isSeparator } from '../../ui/contextMenu/contextMenuStore';
import { presentationStore } from '../presentation/presentationStore';
import { isMenuFromPointer, setMenuFromPointer } from '../../timelines/chronicleRowSelection';
import { menuSelection, onBoardContextMenu } from './onBoardContextMenu';
import { isContextMenuSuppressed, suppressContextMenu } from './suppressContextMenu';

// Notes at (0,0) and (300,0), 100 × 100, a thread between them; the view is
// shifted 50 px right and doubled; the canvas starts at (10, 20) on the page.
let ids: { a: string; b: string; t: string };
let threadHit = false;

const stage = {
  container: () => ({ getBoundingClientRect: () => ({ left: 10, top: 20 }) }),
  getIntersection: () => {
    if (!threadHit) return null;
    const group = { name: () => 'board-connection', id: () => ids.t, getParent: () => null };
    return { name: () => 'thread-hit', id: () => '', getParent: () => group };
  },
} as unknown as Konva.Stage;

function rightClick(clientX: number, clientY: number, target: Konva.Stage | null = stage) {
  const event = { clientX, clientY, preventDefault: vi.fn() };
  onBoardContextMenu(event, target);
  return event;
}

const menuLabels = () =>
  contextMenuStore.getState().menu?.items.map((item) => (isSeparator(item) ? '—' : item.label)) ?? null;

beforeEach(() => {
  vi.useFakeTimers();
  closeContextMenu();
  threadHit = false;
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [], editingId: null });
  const workspace = workspaceStore.getState();
  workspace.openBoard(workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica'));
  const a = { ...newNote({ x: 0, y: 0 }, 'caveat'), width: 100, height: 100, z: 0 };
  const b = { ...newNote({ x: 300, y: 0 }, 'caveat'), width: 100, height: 100, z: 1 };
  const t = newConnection(a.id, b.id);
  ids = { a: a.id, b: b.id, t: t.id };
  workspaceStore
    .getState()
    .changeBoard((board) => ({ ...board, elements: [a, b, t], viewport: { x: 50, y: 0, scale: 2 } }), { record: false });
});

afterEach(() => {
  presentationStore.setState({ on: false });
  vi.useRealTimers();
});

// Board (50, 50) is page (10 + 50 + 100, 20 + 100); board (150, 50) lies between the notes.
const ON_A = [160, 120] as const;
const BESIDE = [360, 120] as const;

describe('onBoardContextMenu', () => {
  it('opens the element menu for the card under the pointer and selects it', () => {
    workspaceStore.getState().setEditingId(ids.b);
    setMenuFromPointer(false);
    const event = rightClick(...ON_A);
    expect(event.preventDefault).toHaveBeenCalled();
    expect(workspaceStore.getState().selection).toEqual([ids.a]);
    expect(workspaceStore.getState().editingId).toBeNull();
    expect(isMenuFromPointer()).toBe(true);
    expect(contextMenuStore.getState().menu).toMatchObject({ x: 160, y: 120 });
    expect(menuLabels()?.[0]).toBe('Notatka');
  });

  it('keeps a selection of several that holds the target', () => {
    workspaceStore.getState().setSelection([ids.b, ids.a]);
    rightClick(...ON_A);
    expect(workspaceStore.getState().selection).toEqual([ids.b, ids.a]);
    expect(menuLabels()?.[0]).toBe('Zaczepienie nitek');
  });

  it('prefers the thread drawn under the pointer', () => {
    threadHit = true;
    rightClick(...ON_A);
    expect(workspaceStore.getState().selection).toEqual([ids.t]);
    expect(menuLabels()?.slice(0, 2)).toEqual(['Notatka', 'Etykieta']);
  });

  it('opens the canvas menu beside the cards, keeping the selection', () => {
    workspaceStore.getState().setSelection([ids.b]);
    rightClick(...BESIDE);
    expect(menuLabels()?.[0]).toBe('Dodaj tutaj');
    expect(workspaceStore.getState().selection).toEqual([ids.b]);
  });

  it.each<[string, () => void, Konva.Stage | null]>([
    ['without a stage', () => {}, null],
    ['without an active board', () => workspaceStore.setState({ activeBoardId: null }), stage],
    ['while presenting', () => presentationStore.setState({ on: true }), stage],
    ['within 500 ms of a keyboard-opened menu', () => suppressContextMenu(), stage],
  ])('opens nothing %s, and never the browser menu', (_name, arrange, target) => {
    arrange();
    const event = rightClick(...ON_A, target);
    expect(event.preventDefault).toHaveBeenCalled();
    expect(contextMenuStore.getState().menu).toBeNull();
  });

  it('opens again once the suppression has run out', () => {
    suppressContextMenu();
    vi.advanceTimersByTime(499);
    expect(isContextMenuSuppressed()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(isContextMenuSuppressed()).toBe(false);
    rightClick(...ON_A);
    expect(contextMenuStore.getState().menu).not.toBeNull();
  });
});

describe('menuSelection', () => {
  it.each<[string[], string, string[]]>([
    [['a', 'b', 'c'], 'b', ['a', 'b', 'c']],
    [['a', 'b'], 'c', ['c']],
    [['a'], 'a', ['a']],
    [[], 'a', ['a']],
  ])('selection %j with target %s acts on %j', (selection, target, expected) => {
    expect(menuSelection(selection, target)).toEqual(expected);
  });
});
