// A new event made on the open timeline at a time, selected alone.
import { getOwn } from '../model/recordHelpers';
import { currentCategory } from './currentCategory';
import { timelineEditorStore } from './timelineEditorStore';
import { createEventOnTimeline } from './timelineEventSync';
import { timelinesStore } from './timelinesStore';

/** The new item's id, or null when the timeline is gone or full. */
export function addTimelineEventAt(timelineId: string, time: number): string | null {
  const timeline = getOwn(timelinesStore.getState().timelines, timelineId);
  if (!timeline) return null;
  const itemId = createEventOnTimeline(timelineId, time, currentCategory(timeline).name);
  if (itemId !== null) timelineEditorStore.getState().setSelection([itemId]);
  return itemId;
}
