// A rename of a person or place carried into the timeline items that mention
// it: the items change without an undo step, and every undo step alike, so
// that no undo brings the old name back.
import type { Timeline } from '../model/registryRecords';
import {
  rewriteMentionedItems,
  TIMELINE_ITEM_MENTION_FIELDS,
  type MentionRename,
  type MentionRewriter,
} from '../registry/mentions/mentionRewrite';
import type { TimelinesStore } from './timelinesStore';

function rewriteTimeline(timeline: Timeline, rename: MentionRename): Timeline {
  const events = rewriteMentionedItems(timeline.events, TIMELINE_ITEM_MENTION_FIELDS, rename);
  return events === timeline.events ? timeline : { ...timeline, events };
}

export function timelineMentionRewriter(timelines: TimelinesStore): MentionRewriter {
  return (rename) => {
    for (const timeline of Object.values(timelines.getState().timelines)) {
      if (rewriteTimeline(timeline, rename) !== timeline) {
        timelines.getState().changeTimeline(
          timeline.id,
          (current) => {
            const next = rewriteTimeline(current, rename);
            return next === current ? current : { ...next, updatedAt: Date.now() };
          },
          { record: false },
        );
      }
      timelines.getState().patchHistory(timeline.id, (snapshot) => rewriteTimeline(snapshot, rename));
    }
  };
}
