import { describe, expect, it } from 'vitest';
import type { BoardLinkElement } from '../model/boardRecords';
import { newNote } from '../model/elementFactories';
import { createWorkspaceStore } from '../model/workspaceStore';
import { DND_BOARD, DND_MAP, DND_TIMELINE, handleBoardDrop } from './boardDrop';
import { DND_IMAGE, DND_PERSON } from '../ui/dragTypes';
import { personsStore } from '../registry/personsStore';
import type { MapWindowElement } from '../model/boardRecords';
import { DEFAULT_BASEMAPS } from '../model/basemaps';
import { registerDocStore } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import { newMap } from '../model/recordFactories';
import type { MapShape } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { fitShapesView } from '../maps/mapView';
import { getTheme } from '../ui/theme';
import { windowContentRect } from '../ui/windowFrames';
import { createStore } from 'zustand/vanilla';
import { noPersistence } from '../model/workspaceFixtures';

const drop = (data: Record<string, string>) => ({ types: Object.keys(data), getData: (type: string) => data[type] ?? '' });

/** Case A with the open board "open" (holding one note) and board "other"; case B with board "foreign". */
function setup() {
  const workspace = createWorkspaceStore(noPersistence);
  const s = workspace.getState();
  const a = s.createCase('A');
  const b = s.createCase('B');
  const ids = { open: s.createBoard(a, 'Otwarta'), other: s.createBoard(a, 'Inna'), foreign: s.createBoard(b, 'Obca') };
  workspace.getState().openBoard(ids.open);
  workspace.getState().changeBoard((board) => ({ ...board, elements: [{ ...newNote({ x: 0, y: 0 }, 'caveat'), z: 7 }] }));
  workspace.getState().setTool('note');
  const elements = () => workspace.getState().boards[ids.open].elements;
  return { workspace, ids, elements };
}

describe('handleBoardDrop', () => {
  it('a board of the same case becomes a link card centred on the point, selected, as one undo step', () => {
    const { workspace, ids, elements } = setup();
    const undoBefore = workspace.getState().historyVersion;
    expect(handleBoardDrop(drop({ [DND_BOARD]: ids.other }), { x: 500, y: 300 }, workspace)).toBe(true);
    const card = elements()[1] as BoardLinkElement;
    expect(card).toMatchObject({ kind: 'boardLink', boardId: ids.other, x: 370, y: 225, width: 260, height: 150, z: 8 });
    expect(workspace.getState()).toMatchObject({ selection: [card.id], tool: 'select' });
    expect(workspace.getState().historyVersion).toBe(undoBefore + 1);
    workspace.getState().undo();
    expect(elements()).toHaveLength(1);
  });

  it.each([
    ['a board of another case', (ids: Record<string, string>) => ({ [DND_BOARD]: ids.foreign }), true],
    ['the open board itself', (ids: Record<string, string>) => ({ [DND_BOARD]: ids.open }), true],
    ['a board that is gone', () => ({ [DND_BOARD]: 'gone' }), true],
    ['a map that is gone', () => ({ [DND_MAP]: 'm1' }), true],
    ['a timeline that is gone', () => ({ [DND_TIMELINE]: 't1' }), true],
    ['a library person that is gone', () => ({ [DND_PERSON]: 'p1' }), true],
    ['a library image that is not listed', () => ({ [DND_IMAGE]: 'i1' }), true],
    ['plain text', () => ({ 'text/plain': 'x' }), false],
    ['files', () => ({ Files: '' }), false],
  ])('%s: inserts nothing and answers %s', (_name, data, accepted) => {
    const { workspace, ids, elements } = setup();
    expect(handleBoardDrop(drop(data(ids)), { x: 1, y: 1 }, workspace)).toBe(accepted);
    expect(elements()).toHaveLength(1);
    expect(workspace.getState().tool).toBe('note');
  });

  it.each([
    ['without shapes shows the map\'s stored view', [], { center: { x: 250, y: 2000 }, zoom: 0 }],
    [
      'with shapes is fitted to them',
      [{ id: 's1', kind: 'marker', point: { x: 100, y: 100 }, color: '#c0392b' }, { id: 's2', kind: 'marker', point: { x: 900, y: 700 }, color: '#c0392b' }],
      null,
    ],
  ])('a dragged map %s, in a 480 × 360 window centred on the point', (_name, shapes, view) => {
    const workspace = workspaceStore;
    workspace.getState().openBoard(workspace.getState().createBoard(workspace.getState().createCase('M'), 'T'));
    const caseId = getOwn(workspace.getState().boards, workspace.getState().activeBoardId)!.caseId;
    const map = { ...newMap(caseId, 'Miasto'), id: 'dragged', shapes: shapes as MapShape[] };
    const stop = registerDocStore('maps', createStore(() => ({ maps: { dragged: map } })) as never);
    try {
      expect(handleBoardDrop(drop({ [DND_MAP]: 'dragged' }), { x: 300, y: 200 })).toBe(true);
      const board = getOwn(workspace.getState().boards, workspace.getState().activeBoardId)!;
      const window = board.elements.at(-1) as MapWindowElement;
      expect(window).toMatchObject({ kind: 'mapWindow', mapId: 'dragged', x: 60, y: 20, width: 480, height: 360 });
      expect(workspace.getState().selection).toEqual([window.id]);
      const content = windowContentRect(window, getTheme());
      const expected = view ?? fitShapesView(map, DEFAULT_BASEMAPS.main, { width: content.width, height: content.height });
      expect(window.view).toEqual(expected);
      if (view === null) expect(window.view).not.toEqual(map.view);
    } finally {
      stop();
    }
  });

  it('without a point only answers whether it takes the drag', () => {
    const { workspace, ids, elements } = setup();
    expect(handleBoardDrop(drop({ [DND_BOARD]: ids.other }), undefined, workspace)).toBe(true);
    expect(elements()).toHaveLength(1);
  });

  it('a library person that exists lands as its card at the drop point; without a point nothing lands', () => {
    const workspace = workspaceStore;
    workspace.getState().openBoard(workspace.getState().createBoard(workspace.getState().createCase('L'), 'T'));
    const personId = personsStore.getState().createPerson({ firstName: 'Jan' });
    const cards = () => getOwn(workspace.getState().boards, workspace.getState().activeBoardId)!.elements;
    expect(handleBoardDrop(drop({ [DND_PERSON]: personId }))).toBe(true);
    expect(cards()).toEqual([]);
    expect(handleBoardDrop(drop({ [DND_PERSON]: personId }), { x: 40, y: 40 })).toBe(true);
    expect(cards()).toEqual([expect.objectContaining({ kind: 'person', personId })]);
  });
});
