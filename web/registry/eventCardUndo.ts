// A case event made together with its card (the "E" key, the toolbox, the
// canvas menu, the palette) belongs to the card's undo step: the undo that
// takes the card away takes the event with it, as long as the event is still
// as it was made and nothing else shows it; the redo that brings the card back
// brings the same event back.
import { withoutActivity } from '../model/activityRecording';
import type { Board } from '../model/boardRecords';
import { currentTimelines } from '../model/docStores';
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent, Timeline } from '../model/registryRecords';
import { boardHistoryListeners, workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import type { BoardHistoryListener } from '../model/workspaceTypes';
import { caseEventsStore, type CaseEventsStore } from './caseEventsStore';

export interface EventCardUndoStores {
  workspace: WorkspaceStore;
  events: CaseEventsStore;
  timelines: () => Readonly<Record<string, Timeline>>;
}

export interface EventCardUndo {
  /** The event was just made for a card; remembers it as it is now. */
  noteMadeWithCard(eventId: string): void;
  listener: BoardHistoryListener;
}

function eventCardIds(board: Board): Map<string, string> {
  const cards = new Map<string, string>();
  for (const element of board.elements) if (element.kind === 'eventCard') cards.set(element.id, element.eventId);
  return cards;
}

export function createEventCardUndo({ workspace, events, timelines }: EventCardUndoStores): EventCardUndo {
  // Records are never changed in place: an event still the very object made is untouched.
  const made = new Map<string, CaseEvent>();
  const stashed = new Map<string, CaseEvent>();

  const isShownElsewhere = (eventId: string): boolean =>
    Object.values(workspace.getState().boards).some((board) =>
      board.elements.some(
        (element) =>
          (element.kind === 'eventCard' || element.kind === 'recording') && element.eventId === eventId,
      ),
    ) ||
    Object.values(timelines()).some((timeline) => timeline.events.some((item) => item.sourceEventId === eventId));

  const takeAway = (eventId: string): void => {
    const event = getOwn(events.getState().events, eventId);
    if (event === undefined || made.get(eventId) !== event || isShownElsewhere(eventId)) return;
    stashed.set(eventId, event);
    withoutActivity(() => events.getState().deleteEvent(eventId));
  };

  const bringBack = (eventId: string): void => {
    const event = stashed.get(eventId);
    if (event === undefined) return;
    stashed.delete(eventId);
    if (getOwn(events.getState().events, eventId) === undefined) withoutActivity(() => events.getState().restoreEvent(event));
  };

  return {
    noteMadeWithCard(eventId) {
      const event = getOwn(events.getState().events, eventId);
      if (event !== undefined) made.set(eventId, event);
    },
    listener(_boardId, before, after) {
      const was = eventCardIds(before);
      const now = eventCardIds(after);
      for (const [cardId, eventId] of was) if (!now.has(cardId)) takeAway(eventId);
      for (const [cardId, eventId] of now) if (!was.has(cardId)) bringBack(eventId);
    },
  };
}

/** The page's: told of the undo and redo of every board once installed. */
export const eventCardUndo = createEventCardUndo({ workspace: workspaceStore, events: caseEventsStore, timelines: currentTimelines });

/** Tells the page's event cards of the undo and redo of every board; answers the removal. */
export function installEventCardUndo(): () => void {
  boardHistoryListeners.push(eventCardUndo.listener);
  return () => {
    const at = boardHistoryListeners.indexOf(eventCardUndo.listener);
    if (at >= 0) boardHistoryListeners.splice(at, 1);
  };
}
