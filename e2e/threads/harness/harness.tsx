// The application root with the board canvas; the stores the thread tests
// seed and read are reachable through `window.__boardHarness`, so the board
// helpers work on this page too.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { eventEditorStore } from '../../../web/registry/recordDialogStores';
import { App } from '../../../web/shell/App';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { tabsStore } from '../../../web/shell/tabs/tabsStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import { hoverHighlightStore } from '../../../web/cards/hoverHighlight';
import { threadPromptStore } from '../../../web/threads/threadPromptStore';
import { threadStartStore } from '../../../web/threads/threadStartStore';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __boardHarness: unknown }).__boardHarness = {
  workspaceStore,
  tabsStore,
  openDocument,
  personsStore,
  placesStore,
  caseEventsStore,
  eventEditorStore,
  hoverHighlightStore,
  threadPromptStore,
  threadStartStore,
};
applyStoredTheme();
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
