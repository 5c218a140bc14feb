// The item's own note. An item mirroring an event hides it while it says
// just what the event's notes say.
import { getOwn } from '../model/recordHelpers';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import { useCaseEvents } from '../registry/caseEventsStore';
import { NoteField } from '../registry/fields/NoteField';
import { PanelSection } from '../registry/fields/PanelSection';
import { itemMentions, storedItem, textsWith } from './itemMentions';
import { useItemPatch } from './useItemPatch';

export interface ItemNoteSectionProps {
  timeline: Timeline;
  item: TimelineItem;
}

export function ItemNoteSection({ timeline, item }: ItemNoteSectionProps) {
  const eventNotes = useCaseEvents((state) => getOwn(state.events, item.sourceEventId)?.notes);
  const live = useItemPatch(timeline.id, item.id);
  const note = item.note ?? '';
  const mirrorsEvent = item.sourceEventId !== undefined && eventNotes !== undefined;
  if (mirrorsEvent && note === eventNotes) return null;
  return (
    <PanelSection title={mirrorsEvent ? 'Notatka na osi' : 'Notatka'}>
      <NoteField
        note={note}
        onValueChange={(next, pick) => {
          const stored = storedItem(timeline.id, item);
          live.patch({ note: next, ...itemMentions(textsWith(stored, { note: next }), stored, pick) }, true);
        }}
        onBlur={live.endLive}
      />
    </PanelSection>
  );
}
