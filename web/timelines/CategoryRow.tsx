// One category in the timeline's settings: its colour, its name and its removal.
import { useCallback } from 'react';
import type { Timeline } from '../model/registryRecords';
import { useLivePatch, type PatchChanges } from '../ui/livePatch';
import { DraftTextInput } from './DraftTextInput';
import { MAX_CATEGORY_COLOR_LENGTH, removeCategory, updateCategory, type CategoryPatch } from './timelineCategories';
import { timelinesStore } from './timelinesStore';
import { getOwn } from '../model/recordHelpers';

export interface CategoryRowProps {
  timeline: Timeline;
  index: number;
}

/** The patch applied to the timeline as the store holds it; nothing when it changes nothing. */
function patchCategory(timelineId: string, index: number, patch: CategoryPatch, record: boolean): void {
  const store = timelinesStore.getState();
  const current = getOwn(store.timelines, timelineId);
  if (!current) return;
  const next = updateCategory(current, index, patch);
  if (next !== null) store.changeTimeline(timelineId, () => next, { record });
}

export function CategoryRow({ timeline, index }: CategoryRowProps) {
  const category = timeline.categories[index];
  const timelineId = timeline.id;
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) => patchCategory(timelineId, index, changes as CategoryPatch, record),
    [timelineId, index],
  );
  const live = useLivePatch(apply);
  const name = category.name;
  return (
    <li className="timeline-cat">
      <input
        type="color"
        aria-label={`Kolor kategorii ${name}`}
        value={category.color}
        onChange={(event) => live.patch({ color: event.target.value.slice(0, MAX_CATEGORY_COLOR_LENGTH) }, true)}
        onBlur={() => live.endLive()}
      />
      <DraftTextInput aria-label={`Nazwa kategorii ${name}`} value={name} onCommit={(text) => live.patch({ name: text })} />
      <button
        type="button"
        aria-label={`Usuń kategorię ${name}`}
        disabled={timeline.categories.length <= 1}
        onClick={() => timelinesStore.getState().changeTimeline(timelineId, (current) => removeCategory(current, index))}
      >
        ✕
      </button>
    </li>
  );
}
