// The jump to a timeline item: its timeline opens with the item selected and
// centred, the visible span kept.
import { openDocument } from '../model/documentOpener';
import { getOwn } from '../model/recordHelpers';
import type { LinkEndpoint } from '../model/registryRecords';
import type { TimelineEditorStore } from './timelineEditorStore';
import type { TimelinesStore } from './timelinesStore';

export function jumpToTimelineItem(
  timelines: TimelinesStore,
  editor: TimelineEditorStore,
  endpoint: LinkEndpoint,
): boolean {
  const timeline = getOwn(timelines.getState().timelines, endpoint.docId);
  const item = timeline?.events.find((candidate) => candidate.id === endpoint.itemId);
  if (!timeline || !item) return false;
  // Opening resets the editor of another document, so the selection comes after.
  openDocument({ kind: 'timeline', id: timeline.id });
  editor.getState().setSelection([item.id]);
  const middle = item.end === null ? item.start : (item.start + item.end) / 2;
  const half = (timeline.view.end - timeline.view.start) / 2;
  timelines.getState().setTimelineView(timeline.id, { start: middle - half, end: middle + half });
  return true;
}
