// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../model/boardRecords';
import { newConnection, newPersonCard, newPlaceCard } from '../model/elementFactories';
import { newCaseEvent } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { byId } from './registryStoreKit';
import { setStageSize } from '../model/stageSize';
import { resetPaletteStores, toastTexts } from '../shell/palette/paletteFixtures';
import { appendElements } from '../model/boardOps';
import { createEventCard, insertChronicleCard, insertPhoneCard, removeRecordCards } from './insertCards';

let caseId: string;
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  setStageSize(800, 600);
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 2 });
  workspaceStore.getState().setTool('heading');
});

const board = () => workspaceStore.getState().boards[boardId];
const centreOf = (element: BoardElement) => {
  if (element.kind === 'connection') throw new Error('a card expected');
  return { x: element.x + element.width / 2, y: element.y + element.height / 2 };
};

describe('event, phone and chronicle cards', () => {
  it('put each card at the centre of the view, selected, with the select tool, one undo step each', () => {
    const eventId = createEventCard();
    const phoneId = insertPhoneCard({ x: 10, y: 20 }, '600 100 200', 'Billing');
    const chronicleId = insertChronicleCard();
    const [event, phone, chronicle] = board().elements;
    expect(event).toMatchObject({ kind: 'eventCard', eventId, display: 'basic', width: 260, height: 190 });
    expect(centreOf(event)).toEqual({ x: 200, y: 150 });
    expect(caseEventsStore.getState().events[eventId as string].caseId).toBe(caseId);
    expect(phone).toMatchObject({ id: phoneId, kind: 'phone', number: '600 100 200', label: 'Billing' });
    expect(centreOf(phone)).toEqual({ x: 10, y: 20 });
    expect(chronicle).toMatchObject({ id: chronicleId, kind: 'chronicleCard', title: 'Kronika', width: 320, height: 360 });
    expect(workspaceStore.getState().selection).toEqual([chronicleId]);
    expect(workspaceStore.getState().tool).toBe('select');
    workspaceStore.getState().undo();
    expect(board().elements.map((e) => e.id)).toEqual([event.id, phoneId]);
  });

  it('refuse the event card at 5000 events of the case with the limit toast and add nothing', () => {
    const events = Array.from({ length: 5000 }, () => newCaseEvent(caseId));
    caseEventsStore.setState({ events: byId(events) });
    expect(createEventCard({ x: 0, y: 0 })).toBeNull();
    expect(toastTexts()).toEqual([['error', 'Osiągnięto limit 5000 wydarzeń w quovrach.']]);
    expect(board().elements).toEqual([]);
    expect(Object.keys(caseEventsStore.getState().events)).toHaveLength(5000);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('do nothing without an active board', () => {
    workspaceStore.setState({ activeBoardId: null });
    expect([createEventCard(), insertPhoneCard(), insertChronicleCard()]).toEqual([null, null, null]);
    expect(Object.keys(caseEventsStore.getState().events)).toEqual([]);
    expect(board().elements).toEqual([]);
  });
});

describe('removeRecordCards', () => {
  it('removes every card of the record with its threads in one undo step, and nothing else', () => {
    const a = newPersonCard({ x: 0, y: 0 }, 'jan');
    const b = newPersonCard({ x: 0, y: 0 }, 'jan');
    const other = newPersonCard({ x: 0, y: 0 }, 'anna');
    const place = newPlaceCard({ x: 0, y: 0 }, 'jan');
    const thread = newConnection(a.id, place.id);
    workspaceStore.getState().changeBoard((current) => appendElements(current, [a, b, other, place, thread]));
    const before = board().elements;
    removeRecordCards('person', 'jan');
    expect(board().elements.map((e) => e.id)).toEqual([other.id, place.id]);
    workspaceStore.getState().undo();
    expect(board().elements).toEqual(before);
    removeRecordCards('placeCard', 'nobody');
    expect(board().elements).toBe(before);
  });
});
