// The mention lists of a timeline item, recomputed from its title and
// description, its note and a suggestion just taken.
import { getOwn } from '../model/recordHelpers';
import type { TimelineItem } from '../model/registryRecords';
import { computeTextMentions, type MentionLists, type MentionPick } from '../registry/mentions/computeMentions';
import { timelinesStore } from './timelinesStore';

export interface ItemTexts {
  title: string;
  description: string;
  note: string;
}

/** The item as the store holds it now, else as given. */
export function storedItem(timelineId: string, item: TimelineItem): TimelineItem {
  const timeline = getOwn(timelinesStore.getState().timelines, timelineId);
  return timeline?.events.find((candidate) => candidate.id === item.id) ?? item;
}

export function itemMentions(
  texts: ItemTexts,
  previous: Pick<TimelineItem, 'mentions' | 'places'>,
  pick?: MentionPick,
): MentionLists {
  return computeTextMentions(`${texts.title}\n${texts.description}`, texts.note, previous, pick);
}

/** The texts of the stored item with one of them replaced. */
export function textsWith(item: TimelineItem, change: Partial<ItemTexts>): ItemTexts {
  return { title: item.title, description: item.description, note: item.note ?? '', ...change };
}
