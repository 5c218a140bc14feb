// The panel of an item that mirrors a case event: the event's own form (the
// item follows the event) and the item's category on this timeline. Once the
// event is gone, the item's own fields.
import type { ReactNode } from 'react';
import { getOwn } from '../model/recordHelpers';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import { useCaseEvents } from '../registry/caseEventsStore';
import { EventForm } from '../registry/events/EventForm';
import { PanelSection } from '../registry/fields/PanelSection';
import { CategorySelect } from './CategorySelect';
import { useItemPatch } from './useItemPatch';

export interface MirroredItemSectionProps {
  timeline: Timeline;
  item: TimelineItem;
  fallback: ReactNode;
}

export function MirroredItemSection({ timeline, item, fallback }: MirroredItemSectionProps) {
  const event = useCaseEvents((state) => getOwn(state.events, item.sourceEventId));
  const live = useItemPatch(timeline.id, item.id);
  if (!event) return <PanelSection title="Wydarzenie">{fallback}</PanelSection>;
  return (
    <PanelSection title="Wydarzenie quovr">
      <p className="props-title">
        📅 Wydarzenie z kartoteki quovr — zmiany są widoczne w „Wydarzeniach” i w kronikach.
      </p>
      <EventForm event={event} />
      <label className="pe-field">
        Kategoria na osi
        <CategorySelect timeline={timeline} item={item} live={live} />
      </label>
    </PanelSection>
  );
}
