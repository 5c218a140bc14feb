import { beforeEach, describe, expect, it } from 'vitest';
import { appendElements, deleteElements } from '../model/boardOps';
import { newEventCard } from '../model/elementFactories';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { CaseEvent, Timeline } from '../model/registryRecords';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import type { BoardHistoryListener } from '../model/workspaceTypes';
import { createCaseEventsStore, type CaseEventsPersistence, type CaseEventsStore } from './caseEventsStore';
import { createEventCardUndo, type EventCardUndo } from './eventCardUndo';

let workspace: WorkspaceStore;
let events: CaseEventsStore;
let rows: Map<string, CaseEvent>;
let timelines: Record<string, Timeline>;
let undo: EventCardUndo;
let caseId: string;
let boardId: string;

beforeEach(() => {
  const listeners: BoardHistoryListener[] = [];
  workspace = createWorkspaceStore(noPersistence, listeners);
  rows = new Map();
  const persistence: CaseEventsPersistence = {
    load: async () => [...rows.values()],
    put: async (event) => void rows.set(event.id, event),
    remove: async (id) => void rows.delete(id),
  };
  events = createCaseEventsStore(persistence, () => {});
  timelines = {};
  undo = createEventCardUndo({ workspace, events, timelines: () => timelines });
  listeners.push(undo.listener);
  caseId = workspace.getState().createCase('Sprawa');
  boardId = workspace.getState().createBoard(caseId, 'Tablica');
  workspace.getState().openBoard(boardId);
});

/** What the "E" key does: an event, then its card in one recorded change. */
function eventWithCard(): { eventId: string; cardId: string } {
  const eventId = events.getState().createEvent(caseId)!;
  undo.noteMadeWithCard(eventId);
  const card = newEventCard({ x: 0, y: 0 }, eventId);
  workspace.getState().changeBoard((board) => appendElements(board, [card]));
  return { eventId, cardId: card.id };
}

const eventIds = () => Object.keys(events.getState().events);
const cardIds = () => workspace.getState().boards[boardId].elements.map((element) => element.id);

describe('an event made with its card', () => {
  it('goes with the undo of its card and comes back, the same record, with the redo; the database follows', async () => {
    const { eventId, cardId } = eventWithCard();
    const made = events.getState().events[eventId];
    await events.getState().flush();
    expect([...rows.keys()]).toEqual([eventId]);
    workspace.getState().undo();
    expect([cardIds(), eventIds()]).toEqual([[], []]);
    await events.getState().flush();
    expect([...rows.keys()]).toEqual([]);
    workspace.getState().redo();
    expect(cardIds()).toEqual([cardId]);
    expect(events.getState().events[eventId]).toBe(made);
    await events.getState().flush();
    expect([...rows.keys()]).toEqual([eventId]);
    // And again: the step is the same step every time.
    workspace.getState().undo();
    expect(eventIds()).toEqual([]);
  });

  it('stays when it was edited after it was made; the card still goes', () => {
    const { eventId } = eventWithCard();
    events.getState().updateEvent(eventId, { title: 'Napad na bank' });
    workspace.getState().undo();
    expect([cardIds(), eventIds()]).toEqual([[], [eventId]]);
  });

  it.each([
    ['another card on a board shows it', (eventId: string) => {
      const other = workspace.getState().createBoard(caseId, 'Druga');
      workspace.getState().changeBoard((board) => appendElements(board, [newEventCard({ x: 0, y: 0 }, eventId)]), { boardId: other });
    }],
    ['a timeline shows it', (eventId: string) => {
      const timeline = newTimeline(caseId);
      timelines = { [timeline.id]: { ...timeline, events: [{ ...newTimelineItem(0, ''), sourceEventId: eventId }] } };
    }],
  ])('stays when %s', (_name, showElsewhere) => {
    const { eventId } = eventWithCard();
    showElsewhere(eventId);
    workspace.getState().undo();
    expect(cardIds()).toEqual([]);
    expect(eventIds()).toEqual([eventId]);
  });

  it('is not touched when its card is deleted and that deletion is undone, nor by an event made without a card', () => {
    const { eventId, cardId } = eventWithCard();
    const loose = events.getState().createEvent(caseId)!;
    workspace.getState().changeBoard((board) => deleteElements(board, [cardId]));
    expect(eventIds()).toEqual([eventId, loose]);
    workspace.getState().undo();
    expect([cardIds(), eventIds()]).toEqual([[cardId], [eventId, loose]]);
  });
});
