// The application root with the stores the timeline editor works on and
// its layout reachable from the tests and the benchmark through
// `window.__editorHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { activeDocumentStore } from '../../../web/model/activeDocumentStore';
import { openDocument } from '../../../web/model/documentOpener';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { App } from '../../../web/shell/App';
import { timelineEditorStore } from '../../../web/timelines/timelineEditorStore';
import { layoutTimelineItems } from '../../../web/timelines/timelineLayout';
import { timelinesStore } from '../../../web/timelines/timelinesStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __editorHarness: unknown }).__editorHarness = {
  activeDocumentStore,
  workspaceStore,
  caseEventsStore,
  timelinesStore,
  timelineEditorStore,
  openDocument,
  layoutTimelineItems,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
