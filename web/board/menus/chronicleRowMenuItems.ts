// The items of a chronicle card's menu for the row it was opened on: the
// hovered row from the pointer, else the first selected event row.
import { fontScaleOf } from '../../cards/fontScale';
import type { ChronicleCardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { openEventEditor } from '../../registry/recordDialogStores';
import type { ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import { getTheme } from '../../ui/theme';
import { THEMES } from '../../ui/themes';
import { addToTimelineMenuItem } from '../../timelines/addToTimelineMenus';
import { chronicleCardLayout } from '../../timelines/chronicleCardLayout';
import { openChronicleDescEditor } from '../../timelines/chronicleEdit';
import {
  getChronicleRowSelection,
  getHoveredChronicleRow,
  isMenuFromPointer,
  type HoveredChronicleRow,
} from '../../timelines/chronicleRowSelection';

const EVENT_KEY = 'e:';

function menuTarget(card: ChronicleCardElement): HoveredChronicleRow | null {
  if (isMenuFromPointer()) return getHoveredChronicleRow();
  const key = getChronicleRowSelection(card.id).find((candidate) => candidate.startsWith(EVENT_KEY));
  return key === undefined ? null : { elId: card.id, key, eventId: key.slice(EVENT_KEY.length) };
}

/** Opens the row's description editor with the event's current description; nothing when the event is gone. */
function describeRow(card: ChronicleCardElement, rowKey: string, eventId: string): void {
  const event = getOwn(caseEventsStore.getState().events, eventId);
  if (event === undefined) return;
  const paper = THEMES[getTheme()].board.kind === 'grid';
  const { size } = chronicleCardLayout(card.width, paper, fontScaleOf(card));
  openChronicleDescEditor(card.id, rowKey, eventId, event.description, size);
}

/** The event ids of the card's selected event rows, in selection order. */
function selectedEventIds(card: ChronicleCardElement): string[] {
  return getChronicleRowSelection(card.id)
    .filter((key) => key.startsWith(EVENT_KEY))
    .map((key) => key.slice(EVENT_KEY.length));
}

/**
 * The row's own items (open, describe, add it to a timeline), then one that
 * adds all selected events when they are more than the row's own.
 */
export function chronicleRowMenuItems(card: ChronicleCardElement, caseId: string | null): ContextMenuItem[] {
  if (!caseId) return [];
  const items: ContextMenuItem[] = [];
  const target = menuTarget(card);
  const rowEventId = target !== null && target.elId === card.id ? target.eventId : undefined;
  if (target !== null && rowEventId !== undefined) {
    const { key } = target;
    items.push(
      { label: 'Otwórz wydarzenie', icon: 'open', run: () => openEventEditor(rowEventId) },
      { label: 'Opisz…', icon: 'note', run: () => describeRow(card, key, rowEventId) },
      addToTimelineMenuItem([rowEventId], caseId),
    );
  }
  const selected = selectedEventIds(card);
  if (selected.length > 1 || (selected.length === 1 && selected[0] !== rowEventId)) {
    items.push(addToTimelineMenuItem(selected, caseId, true));
  }
  return items;
}
