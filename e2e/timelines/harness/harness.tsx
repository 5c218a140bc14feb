// The application root with the timelines and case-events stores and the
// adding of events to timelines reachable from the test through
// `window.__timelinesHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { App } from '../../../web/shell/App';
import { addEventToTimeline } from '../../../web/timelines/timelineEventSync';
import { timelinesStore } from '../../../web/timelines/timelinesStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __timelinesHarness: unknown }).__timelinesHarness = {
  workspaceStore,
  caseEventsStore,
  timelinesStore,
  addEventToTimeline,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
