// The application root as the browser road renders it, with the workspace
// store reachable from the test through `window.__shellHarness`.
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { App } from '../../../web/shell/App';
import { applyStoredTheme } from '../../../web/shell/theme';
import '../../../web/styles/index.css';

(window as unknown as { __shellHarness: unknown }).__shellHarness = { workspaceStore };
applyStoredTheme();
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
