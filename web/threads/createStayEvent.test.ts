import { beforeEach, describe, expect, it } from 'vitest';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { closeEventEditor, eventEditorStore } from '../registry/recordDialogStores';
import { createStayEvent } from './applyThreadEffect';
import { activate, activeBoard, boardOf, caseEvent, personCard, placeCard, threadBetween, toastTexts } from './threadFixtures';

const bubbleFor = (boardId: string) => ({ boardId, connectionId: 'T', personId: 'jan', placeId: 'bank' });

beforeEach(() => {
  caseEventsStore.setState({ events: {} });
  closeEventEditor();
  activate(boardOf([personCard('P', 'jan'), placeCard('L', 'bank'), threadBetween('T', 'P', 'L', { z: 3 })]));
});

describe('createStayEvent', () => {
  it('makes the event, puts its card beside the point, selects it and opens it as a fresh record', () => {
    const boardId = activeBoard().id;
    createStayEvent(bubbleFor(boardId), { x: 100, y: 200 });
    const [eventId] = Object.keys(caseEventsStore.getState().events);
    expect(caseEventsStore.getState().events[eventId]).toMatchObject({ caseId: 'case-1', personIds: ['jan'], placeId: 'bank' });
    const card = activeBoard().elements.at(-1)!;
    expect(card).toMatchObject({ kind: 'eventCard', eventId, display: 'basic', x: 140, y: 230, z: 4 });
    expect(workspaceStore.getState().selection).toEqual([card.id]);
    expect(eventEditorStore.getState()).toEqual({ openId: eventId, fresh: { onCancel: expect.any(Function) } });
  });

  it('takes the card away again when the fresh dialog is cancelled, as its own undo step', () => {
    const before = activeBoard();
    createStayEvent(bubbleFor(before.id), { x: 0, y: 0 });
    eventEditorStore.getState().fresh!.onCancel!();
    expect(activeBoard().elements).toEqual(before.elements);
    workspaceStore.getState().undo();
    expect(activeBoard().elements).toHaveLength(4);
  });

  it('shows the limit toast and adds no card when the case is full', () => {
    const events = Object.fromEntries(
      Array.from({ length: MAX_EVENTS_PER_CASE }, (_, i) => [`e${i}`, caseEvent(`e${i}`)]),
    );
    caseEventsStore.setState({ events });
    const before = activeBoard();
    createStayEvent(bubbleFor(before.id), { x: 0, y: 0 });
    expect(activeBoard()).toBe(before);
    expect(toastTexts()).toEqual(['error: Osiągnięto limit 5000 wydarzeń w quovrach.']);
    expect(eventEditorStore.getState().openId).toBeNull();
  });

  it('does nothing when the board is gone', () => {
    createStayEvent(bubbleFor('deleted-board'), { x: 0, y: 0 });
    expect(caseEventsStore.getState().events).toEqual({});
  });
});
