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

// The add-to-timeline items (for the row's event, and for all selected
// events) join these with the timelines.
export function chronicleRowMenuItems(card: ChronicleCardElement, caseId: string | null): ContextMenuItem[] {
  const target = menuTarget(card);
  if (target === null || target.elId !== card.id || target.eventId === undefined || !caseId) return [];
  const { key, eventId } = target;
  return [
    { label: 'Otwórz wydarzenie', icon: 'open', run: () => openEventEditor(eventId) },
    { label: 'Opisz…', icon: 'note', run: () => describeRow(card, key, eventId) },
  ];
}
