// The category new items of the open timeline get.
import type { Timeline, TimelineCategory } from '../model/registryRecords';
import { FALLBACK_CATEGORY } from './eventItemFields';
import { timelineEditorStore } from './timelineEditorStore';

/** The chosen category when the timeline has it, else its first, else "Inne". */
export function currentCategory(
  timeline: Timeline,
  chosen: string | null = timelineEditorStore.getState().category,
): TimelineCategory {
  return timeline.categories.find((category) => category.name === chosen) ?? timeline.categories[0] ?? FALLBACK_CATEGORY;
}
