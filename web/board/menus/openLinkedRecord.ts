// What a card stands for, opened from its menu or quick action: the person's
// or place's dialog, the event's editor, the sub-board, the map or timeline,
// the recording's player. Records are looked up only within the board's case.
import { openElement } from '../../cards/openElement';
import type { BoardElement, BoardElementKind } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';

const OPEN_LABELS: Partial<Record<BoardElementKind, string>> = {
  person: 'Otwórz kartotekę',
  placeCard: 'Otwórz miejsce',
  eventCard: 'Otwórz wydarzenie',
  boardLink: 'Otwórz tablicę',
  mapWindow: 'Otwórz mapę',
  timelineWindow: 'Otwórz oś czasu',
  recording: 'Odtwórz nagranie',
};

/** The menu label of opening that kind, or null when it opens nothing. */
export function openRecordLabel(kind: BoardElementKind): string | null {
  return OPEN_LABELS[kind] ?? null;
}

export function openLinkedRecord(el: BoardElement): void {
  if (el.kind === 'connection' || openRecordLabel(el.kind) === null) return;
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (board === undefined) return;
  openElement(el, board.caseId, false);
}
