// Adding case events to a timeline from a menu, with the toast that says what
// happened, and showing the item on its timeline.
import { activeDocumentStore } from '../model/activeDocumentStore';
import { openDocument } from '../model/documentOpener';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { toastAddResult, type AddCounts } from './addToTimeline';
import { timelineEditorStore } from './timelineEditorStore';
import { addEventsToTimeline, addEventToTimeline } from './timelineEventSync';
import { timelinesStore } from './timelinesStore';

/** Opens the timeline in its tab; with an item, that item alone is selected. */
export function openTimelineAndSelect(timelineId: string, itemId?: string): void {
  // Opening resets the editor of another document, so the selection comes after.
  openDocument({ kind: 'timeline', id: timelineId });
  if (itemId !== undefined) timelineEditorStore.getState().setSelection([itemId]);
}

/** Selects the item alone when its timeline is the open document. */
export function selectIfTimelineOpen(timelineId: string, itemId?: string): void {
  const doc = activeDocumentStore.getState().doc;
  if (itemId === undefined || doc?.kind !== 'timeline' || doc.id !== timelineId) return;
  timelineEditorStore.getState().setSelection([itemId]);
}

/** "Dodano 2 na oś „X”, już były: 1, pominięto (bez daty lub limit): 1." without the parts that are zero. */
export function addSummaryText(counts: AddCounts, timelineName: string): string {
  const parts = [`Dodano ${counts.added} na oś „${timelineName}”`];
  if (counts.duplicates > 0) parts.push(`już były: ${counts.duplicates}`);
  if (counts.skipped > 0) parts.push(`pominięto (bez daty lub limit): ${counts.skipped}`);
  return `${parts.join(', ')}.`;
}

export function addEventsToTimelineWithToast(eventIds: readonly string[], timelineId: string): void {
  const timeline = getOwn(timelinesStore.getState().timelines, timelineId);
  if (!timeline) return;
  if (eventIds.length === 1) {
    const result = addEventToTimeline(eventIds[0], timelineId);
    toastAddResult(workspaceStore, result, timeline.name, () => openTimelineAndSelect(timelineId, result.itemId));
    if (result.status === 'added') selectIfTimelineOpen(timelineId, result.itemId);
    return;
  }
  const counts = addEventsToTimeline(eventIds, timelineId);
  workspaceStore.getState().toast('info', addSummaryText(counts, timeline.name));
}
