// The live patch of one timeline item: typing records one undo step per
// visit of a field, any other change one step.
import { useCallback } from 'react';
import type { TimelineItem } from '../model/registryRecords';
import { useLivePatch, type LivePatch, type PatchChanges } from '../ui/livePatch';
import { patchItem } from './timelineItemOps';
import { timelinesStore } from './timelinesStore';

export function useItemPatch(timelineId: string, itemId: string): LivePatch {
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) =>
      timelinesStore
        .getState()
        .changeTimeline(timelineId, (timeline) => patchItem(timeline, itemId, changes as Partial<TimelineItem>), {
          record,
        }),
    [timelineId, itemId],
  );
  return useLivePatch(apply);
}
