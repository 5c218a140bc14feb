// The application root as the browser road renders it, with the workspace,
// persons, tabs and activity-log stores reachable from the test through
// `window.__shellHarness`.
import { createRoot } from 'react-dom/client';
import { activityLogStore } from '../../../web/model/activityLog';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { personsStore } from '../../../web/registry/personsStore';
import { App } from '../../../web/shell/App';
import { makeCorkTexture } from '../../../web/shell/corkTexture';
import { tabsStore } from '../../../web/shell/tabs/tabsStore';
import { applyStoredTheme } from '../../../web/shell/theme';
import '../../../web/styles/index.css';

(window as unknown as { __shellHarness: unknown }).__shellHarness = {
  workspaceStore,
  personsStore,
  tabsStore,
  activityLogStore,
  makeCorkTexture,
};
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
