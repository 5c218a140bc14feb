// A double click on a chronicle row: to the row's event card on this board,
// to a timeline item in its timeline, or else into the event's dialog.
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { jumpToEndpoint } from '../registry/fields/jumpToEndpoint';
import { openEventEditor } from '../registry/recordDialogStores';
import type { ChronicleRow } from '../timelines/chronicleRows';

export function openChronicleRow(row: ChronicleRow, boardId: string): void {
  if (row.eventId === undefined) {
    if (row.ref !== undefined) jumpToEndpoint(row.ref);
    return;
  }
  const board = getOwn(workspaceStore.getState().boards, boardId);
  const card = board?.elements.find((el) => el.kind === 'eventCard' && el.eventId === row.eventId);
  if (card !== undefined) jumpToEndpoint({ type: 'boardElement', docId: boardId, itemId: card.id });
  else openEventEditor(row.eventId);
}
