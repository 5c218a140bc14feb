// The side panel of the one selected item of the open timeline: its fields
// (or its event's form), its note, its relations and its deletion.
import { activeDocumentStore } from '../model/activeDocumentStore';
import type { Timeline } from '../model/registryRecords';
import { LinksSection } from '../registry/fields/LinksSection';
import { PanelSection } from '../registry/fields/PanelSection';
import { SidePanel } from '../ui/SidePanel';
import { ItemNoteSection } from './ItemNoteSection';
import { MirroredItemSection } from './MirroredItemSection';
import { OwnItemFields } from './OwnItemFields';
import { useTimelineEditor } from './timelineEditorStore';

export function TimelineItemProperties({ timeline }: { timeline: Timeline }) {
  const selection = useTimelineEditor((state) => state.selection);
  const item = selection.length === 1 ? timeline.events.find((candidate) => candidate.id === selection[0]) : undefined;
  if (!item) return null;
  const own = <OwnItemFields key={item.id} timeline={timeline} item={item} />;
  return (
    <SidePanel title="Właściwości wydarzenia" className="timeline-props">
      {item.sourceEventId !== undefined ? (
        <MirroredItemSection key={item.id} timeline={timeline} item={item} fallback={own} />
      ) : (
        <PanelSection key={item.id} title="Wydarzenie">
          {own}
        </PanelSection>
      )}
      <ItemNoteSection key={`note:${item.id}`} timeline={timeline} item={item} />
      <PanelSection title="Powiązania">
        <LinksSection self={{ type: 'timelineEvent', docId: timeline.id, itemId: item.id }} />
      </PanelSection>
      <div className="props-actions">
        <button type="button" className="danger" onClick={() => activeDocumentStore.getState().deleteSelection()}>
          Usuń
        </button>
      </div>
    </SidePanel>
  );
}
