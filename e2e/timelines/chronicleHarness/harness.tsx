// The application root with a board, its stores and the case events reachable
// from the test through `window.__boardHarness`, for the chronicle export.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { caseEventsStore } from '../../../web/registry/caseEventsStore';
import { App } from '../../../web/shell/App';
import { openDocument } from '../../../web/shell/tabs/navigation';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

(window as unknown as { __boardHarness: unknown }).__boardHarness = { workspaceStore, caseEventsStore, openDocument };
applyStoredTheme();
document.body.style.margin = '0';
const element = document.getElementById('root');
if (element) createRoot(element).render(<App />);
