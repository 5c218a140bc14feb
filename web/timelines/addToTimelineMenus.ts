// The add-to-timeline menus of events: one item per timeline of the case and
// "+ Nowa oś czasu", opened at a point or below a button, and the menu item
// that leads to them from a larger menu.
import { getOwn } from '../model/recordHelpers';
import { caseEventsStore } from '../registry/caseEventsStore';
import { openContextMenu, type ContextMenuItem } from '../ui/contextMenu/contextMenuStore';
import { addEventsToTimelineWithToast } from './addEventsWithToast';
import { timelinesStore } from './timelinesStore';

export const NEW_TIMELINE_ITEM = '+ Nowa oś czasu';
export const SET_DATE_FIRST_HINT = 'najpierw ustaw datę wydarzenia';

/** The case's timelines, oldest first, then a new one; each adds the events to its timeline. */
export function timelineMenuItems(eventIds: readonly string[], caseId: string): ContextMenuItem[] {
  const ids = [...eventIds];
  const timelines = Object.values(timelinesStore.getState().timelines)
    .filter((timeline) => timeline.caseId === caseId)
    .sort((a, b) => a.createdAt - b.createdAt);
  return [
    ...timelines.map((timeline) => ({
      label: timeline.name,
      run: () => addEventsToTimelineWithToast(ids, timeline.id),
    })),
    {
      label: NEW_TIMELINE_ITEM,
      run: () => addEventsToTimelineWithToast(ids, timelinesStore.getState().createTimeline(caseId)),
    },
  ];
}

export function addToTimelineLabel(several: boolean, count: number): string {
  return several ? `Dodaj zaznaczone na oś… (${count})` : 'Dodaj na oś czasu…';
}

/**
 * One event without a date (or gone) gives a disabled item; otherwise the
 * timelines as a submenu. An item for selected rows says so even when one is
 * selected, so that it reads apart from the item of the row under the pointer.
 */
export function addToTimelineMenuItem(
  eventIds: readonly string[],
  caseId: string,
  several = eventIds.length > 1,
): ContextMenuItem {
  const label = addToTimelineLabel(several, eventIds.length);
  if (eventIds.length === 1) {
    const event = getOwn(caseEventsStore.getState().events, eventIds[0]);
    if (!event || event.start === null) return { label, keys: SET_DATE_FIRST_HINT, disabled: true, run: () => {} };
  }
  return { label, submenu: timelineMenuItems(eventIds, caseId) };
}

export function openAddToTimelineMenu(x: number, y: number, eventIds: readonly string[], caseId: string): void {
  openContextMenu(x, y, timelineMenuItems(eventIds, caseId));
}

/** The menu at the element's left edge, 2 px below it. */
export function openAddToTimelineMenuBelow(element: Element, eventIds: readonly string[], caseId: string): void {
  const box = element.getBoundingClientRect();
  openAddToTimelineMenu(box.left, box.bottom + 2, eventIds, caseId);
}
