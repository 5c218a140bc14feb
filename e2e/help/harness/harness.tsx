// The application root as the browser road renders it, with the user guide
// registered as the page's entry registers it; the workspace store and the
// document opener are reachable from the test through `window.__helpHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { App } from '../../../web/shell/App';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __helpHarness: unknown }).__helpHarness = { workspaceStore, openDocument };
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
