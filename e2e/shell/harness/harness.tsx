// The application root as the browser road renders it, with the workspace,
// persons, tabs, activity-log, shell, presentation and palette stores and the context
// menu's opener reachable from the test through `window.__shellHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { activityLogStore } from '../../../web/model/activityLog';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { personsStore } from '../../../web/registry/personsStore';
import { App } from '../../../web/shell/App';
import { openContextMenu } from '../../../web/ui/contextMenu/contextMenuStore';
import { makeCorkTexture } from '../../../web/ui/corkTexture';
import { paletteStore } from '../../../web/ui/paletteStore';
import { presentationStore } from '../../../web/board/presentation/presentationStore';
import { shellStore } from '../../../web/ui/shellStore';
import { tabsStore } from '../../../web/shell/tabs/tabsStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __shellHarness: unknown }).__shellHarness = {
  workspaceStore,
  personsStore,
  tabsStore,
  activityLogStore,
  shellStore,
  presentationStore,
  paletteStore,
  openContextMenu,
  makeCorkTexture,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
