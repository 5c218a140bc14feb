// The timeline editor's column of buttons: settings, a new event, the
// category of new items, fitting the items and today.
import { useCallback, useState } from 'react';
import type { Timeline } from '../model/registryRecords';
import { ICONS } from '../ui/icons';
import { ToolButton } from '../ui/ToolButton';
import { addTimelineEventAt } from './addTimelineEventAt';
import { CategoryFlyout } from './CategoryFlyout';
import { currentCategory } from './currentCategory';
import { useTimelineEditor } from './timelineEditorStore';
import { timelinesStore } from './timelinesStore';
import { fitTimelineView, todayRange } from './timelineViewOps';

export interface TimelineToolbarProps {
  timeline: Timeline;
  settingsOpen: boolean;
  toggleSettings: () => void;
}

export const ADD_EVENT_HINT =
  'dodaj wydarzenie na środku widoku (albo dwuklik na osi) — widać je też w „Wydarzeniach” i w kronikach';

export function TimelineToolbar({ timeline, settingsOpen, toggleSettings }: TimelineToolbarProps) {
  const [flyoutOpen, setFlyoutOpen] = useState(false);
  const chosen = useTimelineEditor((state) => state.category);
  const closeFlyout = useCallback(() => setFlyoutOpen(false), []);
  const setView = (view: Timeline['view'] | null) => {
    if (view) timelinesStore.getState().setTimelineView(timeline.id, view);
  };
  return (
    <div className="toolbox toolbox-float timeline-toolbar" role="toolbar" aria-label="Pasek osi czasu" aria-orientation="vertical">
      <ToolButton
        icon={ICONS.settings}
        label="Ustawienia osi"
        expanded={settingsOpen}
        onClick={() => {
          if (!settingsOpen) setFlyoutOpen(false);
          toggleSettings();
        }}
      />
      <ToolButton
        icon={ICONS.events}
        label="+ Wydarzenie"
        hint={ADD_EVENT_HINT}
        onClick={() => addTimelineEventAt(timeline.id, (timeline.view.start + timeline.view.end) / 2)}
      />
      <ToolButton
        icon={ICONS.category}
        label="Kategoria nowych wydarzeń"
        hint={currentCategory(timeline, chosen).name}
        expanded={flyoutOpen}
        data-category-toggle=""
        onClick={() => {
          if (!flyoutOpen && settingsOpen) toggleSettings();
          setFlyoutOpen((open) => !open);
        }}
      >
        {flyoutOpen && <CategoryFlyout timeline={timeline} close={closeFlyout} />}
      </ToolButton>
      <ToolButton
        icon={ICONS.fit}
        label="Dopasuj"
        hint="pokaż wszystkie wydarzenia"
        disabled={timeline.events.length === 0}
        onClick={() => setView(fitTimelineView(timeline.events))}
      />
      <ToolButton icon={ICONS.today} label="Dziś" hint="pokaż dzisiejszy dzień" onClick={() => setView(todayRange())} />
    </div>
  );
}
