// The application root with the board canvas, for the add-to-timeline menus:
// the workspace, case-event and timelines stores and the event dialog's
// opener reachable from the test through `window.__boardHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { openEventEditor } from '../../../web/registry/recordDialogStores';
import { App } from '../../../web/shell/App';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { timelinesStore } from '../../../web/timelines/timelinesStore';
import { applyStoredTheme, setTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __boardHarness: unknown }).__boardHarness = {
  workspaceStore,
  caseEventsStore,
  timelinesStore,
  openDocument,
  openEventEditor,
  setTheme,
};
applyStoredTheme();
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
