// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { openChronicleRow } from '../../cards/openChronicleRow';
import type { BoardElement } from '../../model/boardRecords';
import { newConnection, newEventCard, newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { setStageSize } from '../../model/stageSize';
import { centerViewOn } from '../../ui/canvasViewport';
import { shellStore } from '../../ui/shellStore';
import { eventEditorStore, closeEventEditor } from '../recordDialogStores';
import { boardItemCenter, jumpToEndpoint } from './jumpToEndpoint';
// Documents open through the frame's navigation, as in the page.
import { installDocumentOpener } from '../../shell/tabs/navigation';

installDocumentOpener();

function boardWith(elements: BoardElement[]) {
  const ws = workspaceStore.getState();
  const caseId = ws.createCase('Sprawa');
  const boardId = ws.createBoard(caseId, 'Tablica');
  ws.changeBoard((board) => ({ ...board, elements, viewport: { x: 10, y: 20, scale: 2 } }), { boardId, record: false });
  return { caseId, boardId };
}

const note = (x: number, y: number, rotation = 0) => ({ ...newNote({ x, y }, 'caveat'), width: 40, height: 20, rotation });

beforeEach(() => {
  setStageSize(1000, 600);
  closeEventEditor();
});

describe('boardItemCenter', () => {
  const a = note(100, 50, 90);
  const b = note(0, 0);
  const thread = newConnection(a.id, b.id);
  const dangling = newConnection(a.id, 'gone');
  const board = { elements: [a, b, thread, dangling] };

  it.each([
    ['a rotated element: its middle turned with it', a.id, { x: 90, y: 70 }],
    ['an upright element', b.id, { x: 20, y: 10 }],
    ['a thread: halfway between the middles of its ends', thread.id, { x: 55, y: 40 }],
    ['a thread with a missing end', dangling.id, null],
    ['a missing element', 'nope', null],
  ])('%s', (_name, id, expected) => {
    const center = boardItemCenter(board, id);
    if (expected === null) expect(center).toBeNull();
    else {
      expect(center?.x).toBeCloseTo(expected.x, 9);
      expect(center?.y).toBeCloseTo(expected.y, 9);
    }
  });
});

describe('jumpToEndpoint', () => {
  it('opens the board, selects the element alone and centres the view on it at the same scale', () => {
    const target = note(300, 200);
    const { boardId } = boardWith([note(0, 0), target]);
    const { boardId: other } = boardWith([]);
    workspaceStore.getState().openBoard(other);
    workspaceStore.getState().setSelection(['x']);
    shellStore.setState({ open: 'cases' });

    expect(jumpToEndpoint({ type: 'boardElement', docId: boardId, itemId: target.id })).toBe(true);
    const state = workspaceStore.getState();
    expect(state.activeBoardId).toBe(boardId);
    expect(state.selection).toEqual([target.id]);
    expect(state.boards[boardId].viewport).toEqual(centerViewOn({ x: 10, y: 20, scale: 2 }, { x: 320, y: 210 }));
    expect(state.boards[boardId].viewport.scale).toBe(2);
    expect(shellStore.getState().open).toBeNull();
  });

  it.each([
    ['a missing board', 'boardElement', 'gone', 'n'],
    ['a missing element', 'boardElement', 'BOARD', 'gone'],
    ['a map shape, until the map editor can select', 'mapShape', 'm', 's'],
    ['a timeline item, until the timeline editor can select', 'timelineEvent', 't', 'i'],
  ] as const)('%s: false and nothing changes', (_name, type, docId, itemId) => {
    const { boardId } = boardWith([note(0, 0)]);
    workspaceStore.getState().setSelection([]);
    const before = workspaceStore.getState();
    expect(jumpToEndpoint({ type, docId: docId === 'BOARD' ? boardId : docId, itemId })).toBe(false);
    const after = workspaceStore.getState();
    expect([after.activeBoardId, after.selection, after.boards]).toEqual([before.activeBoardId, before.selection, before.boards]);
  });
});

describe('openChronicleRow', () => {
  const row = (eventId: string) => ({
    key: `e:${eventId}`, kind: 'event' as const, start: null, end: null, title: '', description: '',
    placeId: null, personIds: [], eventId,
  });

  it('selects and centres the event card of the row on its board', () => {
    const card = { ...newEventCard({ x: 500, y: 100 }, 'ev1'), width: 200, height: 100 };
    const { boardId } = boardWith([note(0, 0), card]);
    openChronicleRow(row('ev1'), boardId);
    expect(workspaceStore.getState().selection).toEqual([card.id]);
    expect(workspaceStore.getState().boards[boardId].viewport).toEqual(centerViewOn({ x: 10, y: 20, scale: 2 }, { x: 600, y: 150 }));
    expect(eventEditorStore.getState().openId).toBeNull();
  });

  it('opens the event dialog when the board has no card of the event', () => {
    const { boardId } = boardWith([{ ...newEventCard({ x: 0, y: 0 }, 'other') }]);
    workspaceStore.getState().setSelection([]);
    openChronicleRow(row('ev2'), boardId);
    expect(eventEditorStore.getState().openId).toBe('ev2');
    expect(workspaceStore.getState().selection).toEqual([]);
  });
});
