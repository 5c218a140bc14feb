// The categories of a timeline: renaming or recolouring one takes its items
// along; new ones get the next free name and a colour of the palette.
import { MAX_TIMELINE_CATEGORIES } from '../model/limits';
import type { Timeline, TimelineCategory } from '../model/registryRecords';

/** The colours of new categories, by the number of categories modulo 8. */
export const CATEGORY_PALETTE: readonly string[] = [
  '#4aa3ff',
  '#f39c12',
  '#e74c3c',
  '#2ecc71',
  '#9b59b6',
  '#1abc9c',
  '#e67e22',
  '#95a5a6',
];

/** The longest colour text a category keeps. */
export const MAX_CATEGORY_COLOR_LENGTH = 32;

export type CategoryPatch = Partial<Pick<TimelineCategory, 'name' | 'color'>>;

/**
 * The category at `index` with the patch, its name trimmed, and every item of
 * the old name renamed and recoloured; null when the name is blank, belongs to
 * another category, or nothing changes.
 */
export function updateCategory(timeline: Timeline, index: number, patch: CategoryPatch): Timeline | null {
  const old = timeline.categories[index];
  if (!old) return null;
  const next: TimelineCategory = { name: (patch.name ?? old.name).trim(), color: patch.color ?? old.color };
  if (next.name === '') return null;
  if (timeline.categories.some((category, at) => at !== index && category.name === next.name)) return null;
  if (next.name === old.name && next.color === old.color) return null;
  return {
    ...timeline,
    categories: timeline.categories.map((category, at) => (at === index ? next : category)),
    events: timeline.events.map((item) =>
      item.category === old.name ? { ...item, category: next.name, color: next.color } : item,
    ),
    updatedAt: Date.now(),
  };
}

/** "Kategoria <n>" from the count + 1 up, the first name no category has, in the palette's colour of the count. */
export function nextCategory(categories: readonly TimelineCategory[]): TimelineCategory {
  const count = categories.length;
  let n = count + 1;
  while (categories.some((category) => category.name === `Kategoria ${n}`)) n += 1;
  return { name: `Kategoria ${n}`, color: CATEGORY_PALETTE[count % CATEGORY_PALETTE.length] };
}

/** The timeline with the next category appended; the same timeline at the limit. */
export function appendCategory(timeline: Timeline): Timeline {
  if (timeline.categories.length >= MAX_TIMELINE_CATEGORIES) return timeline;
  return { ...timeline, categories: [...timeline.categories, nextCategory(timeline.categories)], updatedAt: Date.now() };
}

/** The timeline without the category at `index`; its items keep their name and colour. The last one stays. */
export function removeCategory(timeline: Timeline, index: number): Timeline {
  if (timeline.categories.length <= 1 || !timeline.categories[index]) return timeline;
  return { ...timeline, categories: timeline.categories.filter((_, at) => at !== index), updatedAt: Date.now() };
}
