// The category of a timeline item; choosing one sets its name and colour.
import type { Timeline, TimelineItem } from '../model/registryRecords';
import type { LivePatch } from '../ui/livePatch';
import { categoryChoices } from './categoryChoices';

export interface CategorySelectProps {
  timeline: Timeline;
  item: TimelineItem;
  live: LivePatch;
}

export function CategorySelect({ timeline, item, live }: CategorySelectProps) {
  const choices = categoryChoices(timeline, item);
  return (
    <select
      value={item.category}
      onChange={(change) => {
        const chosen = choices[change.target.selectedIndex];
        if (chosen) live.patch({ category: chosen.name, color: chosen.color });
      }}
    >
      {choices.map((category, index) => (
        <option key={`${index}:${category.name}`} value={category.name}>
          {category.name}
        </option>
      ))}
    </select>
  );
}
