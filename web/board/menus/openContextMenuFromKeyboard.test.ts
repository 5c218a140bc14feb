// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { newConnection, newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { currentBasemaps } from '../../model/basemaps';
import { mapEditorStore } from '../../maps/mapEditorStore';
import { mapsStore } from '../../maps/mapsStore';
import { closeContextMenu, contextMenuStore, isSeparator } from '../../ui/contextMenu/contextMenuStore';
import { isMenuFromPointer, setMenuFromPointer } from '../../timelines/chronicleRowSelection';
import { openContextMenuFromKeyboard } from './openContextMenuFromKeyboard';
import { isContextMenuSuppressed } from './suppressContextMenu';

// A canvas of 800 × 600 at (100, 50) on the page; the view is shifted (−200, 0) at scale 2.
let ids: { a: string; b: string; t: string };

function mountCanvas(): HTMLElement {
  const canvas = document.createElement('div');
  canvas.dataset.testid = 'board-canvas';
  canvas.getBoundingClientRect = () => ({ left: 100, top: 50, width: 800, height: 600 }) as DOMRect;
  document.body.append(canvas);
  return canvas;
}

const menu = () => contextMenuStore.getState().menu;
const firstLabel = () => {
  const item = menu()?.items[0];
  return item === undefined || isSeparator(item) ? null : item.label;
};

beforeEach(() => {
  closeContextMenu();
  setMenuFromPointer(true);
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  const boardId = workspace.createBoard(workspace.createCase('Sprawa'), 'Tablica');
  activeDocumentStore.setState({ doc: { kind: 'board', id: boardId } });
  workspace.openBoard(boardId);
  const a = { ...newNote({ x: 150, y: 100 }, 'caveat'), width: 100, height: 50, z: 0 };
  const b = { ...newNote({ x: 1000, y: 1000 }, 'caveat'), width: 100, height: 50, z: 1 };
  const t = newConnection(a.id, b.id);
  ids = { a: a.id, b: b.id, t: t.id };
  workspaceStore
    .getState()
    .changeBoard((board) => ({ ...board, elements: [a, b, t], viewport: { x: -200, y: 0, scale: 2 } }), { record: false });
  mountCanvas();
});

afterEach(() => {
  document.body.replaceChildren();
});

describe('openContextMenuFromKeyboard on a board', () => {
  it.each<[string, string[], { x: number; y: number }, string]>([
    // Board (150, 150) is canvas (100, 300).
    ['a selected card: at the bottom-left corner of its bounds', ['t', 'a'], { x: 200, y: 350 }, 'Zaczepienie nitek'],
    // Canvas (1800, 2100) lies beyond the canvas: kept at its bottom-right corner.
    ['a card off the canvas: kept inside it', ['b'], { x: 900, y: 650 }, 'Notatka'],
    ['threads only: at the centre', ['t'], { x: 500, y: 350 }, 'Notatka'],
    ['nothing selected: the board menu at the centre', [], { x: 500, y: 350 }, 'Dodaj tutaj'],
  ])('%s', (_name, names, at, first) => {
    workspaceStore.getState().setSelection(names.map((name) => ids[name as keyof typeof ids]));
    expect(openContextMenuFromKeyboard()).toBe(true);
    expect(menu()).toMatchObject(at);
    expect(firstLabel()).toBe(first);
    expect(isContextMenuSuppressed()).toBe(true);
    expect(isMenuFromPointer()).toBe(false);
  });

  it('opens nothing without a canvas or for another document', () => {
    activeDocumentStore.setState({ doc: { kind: 'timeline', id: 'os' } });
    expect(openContextMenuFromKeyboard()).toBe(false);
    activeDocumentStore.setState({ doc: { kind: 'map', id: 'no-such-map' } });
    expect(openContextMenuFromKeyboard()).toBe(false);
    activeDocumentStore.setState({ doc: { kind: 'board', id: workspaceStore.getState().activeBoardId ?? '' } });
    document.body.replaceChildren();
    expect(openContextMenuFromKeyboard()).toBe(false);
    expect(menu()).toBeNull();
  });
});

describe('openContextMenuFromKeyboard on a map', () => {
  const labels = () => (menu()?.items ?? []).map((item) => (isSeparator(item) ? '—' : item.label));

  beforeEach(() => {
    document.body.replaceChildren();
    const canvas = mountCanvas();
    canvas.dataset.testid = 'map-canvas';
    const caseId = workspaceStore.getState().cases[0].id;
    const mapId = mapsStore.getState().createMap(caseId, 'Mapa');
    // The view's centre, and so the canvas centre, lies far outside the world.
    const world = currentBasemaps().main.world;
    mapsStore.getState().setMapView(mapId, { center: { x: world.maxX + 5000, y: world.minY - 5000 }, zoom: 0 });
    activeDocumentStore.setState({ doc: { kind: 'map', id: mapId } });
    mapEditorStore.getState().reset();
  });

  it('opens the selection menu at the canvas centre when something is selected', () => {
    mapEditorStore.getState().setSelection(['shape-1']);
    expect(openContextMenuFromKeyboard()).toBe(true);
    expect(menu()).toMatchObject({ x: 500, y: 350 });
    expect(labels()).toEqual(['Duplikuj', '—', 'Usuń']);
    expect(isContextMenuSuppressed()).toBe(true);
    expect(isMenuFromPointer()).toBe(false);
  });

  it('opens the empty map menu at the centre, even with the view centred outside the world', () => {
    expect(openContextMenuFromKeyboard()).toBe(true);
    expect(menu()).toMatchObject({ x: 500, y: 350 });
    expect(labels()).toEqual(['Dodaj miejsce tutaj…', 'Wycinek', '—', 'Zaznacz wszystko']);
  });
});
