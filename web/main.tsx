// The page's entry: applies the stored theme, creates the root and renders
// the application. Inside the desktop host the desktop start-up module opens
// the case folder first and renders the application when it is ready.
import { createRoot, type Root } from 'react-dom/client';
import './styles/index.css';
import { readStoredTheme } from './shell/theme';

const DESKTOP_BRIDGE = '__MORVENNA_IPC__';

function isDesktopHost(): boolean {
  return typeof (globalThis as Record<string, unknown>)[DESKTOP_BRIDGE] !== 'undefined';
}

const APP = <main className="app-placeholder">Morvenna</main>;

function renderApp(root: Root): void {
  root.render(APP);
}

function showStartupError(root: Root, error: unknown): void {
  const message = error instanceof Error ? error.message : String(error);
  root.render(<div role="alert">{`Nie udało się otworzyć folderu quovr: ${message}`}</div>);
}

document.documentElement.setAttribute('data-theme', readStoredTheme());

const container = document.getElementById('root');
if (container) {
  const root = createRoot(container);
  if (isDesktopHost()) {
    import('./desktop/desktopStartup')
      .then(({ runDesktop }) => runDesktop('linux', (node) => root.render(node), APP))
      .catch((error: unknown) => showStartupError(root, error));
  } else {
    renderApp(root);
  }
}
