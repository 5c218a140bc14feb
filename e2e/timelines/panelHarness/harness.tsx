// A test-only page: the side panel of the selected item of one timeline, as
// the timeline editor shows it, beside an empty stage; the stores reachable
// through `window.__panelHarness`. Built separately from the product.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { startApp } from '../../../web/shell/appStartup';
import { addEventToTimeline } from '../../../web/timelines/timelineEventSync';
import { timelineEditorStore } from '../../../web/timelines/timelineEditorStore';
import { TimelineItemProperties } from '../../../web/timelines/TimelineItemProperties';
import { timelinesStore, useTimelines } from '../../../web/timelines/timelinesStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

const shown = createStore<{ timelineId: string | null }>()(() => ({ timelineId: null }));

function Harness() {
  const timelineId = useStore(shown, (state) => state.timelineId);
  const timeline = useTimelines((state) => (timelineId === null ? undefined : state.timelines[timelineId]));
  return <div className="app-shell">{timeline && <TimelineItemProperties timeline={timeline} />}</div>;
}

(window as unknown as { __panelHarness: unknown }).__panelHarness = {
  workspaceStore,
  caseEventsStore,
  timelinesStore,
  timelineEditorStore,
  addEventToTimeline,
  show: (timelineId: string) => shown.setState({ timelineId }),
};

applyStoredTheme();
startApp({ loadStarted: false });
const element = document.getElementById('root');
if (element) createRoot(element).render(<Harness />);
