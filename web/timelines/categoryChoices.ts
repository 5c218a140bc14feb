// The categories an item can take in its panel: the timeline's, and the
// item's own when the timeline no longer has it, so that it keeps it until
// another is chosen.
import type { Timeline, TimelineCategory, TimelineItem } from '../model/registryRecords';

export function categoryChoices(timeline: Timeline, item: TimelineItem): TimelineCategory[] {
  const listed = timeline.categories.some((category) => category.name === item.category);
  return listed ? timeline.categories : [...timeline.categories, { name: item.category, color: item.color }];
}
