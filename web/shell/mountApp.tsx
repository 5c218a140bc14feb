import type { ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import '../styles/index.css';
import { App } from './App';
import { startDesktopRoad } from './desktopRoad';
import { isDesktop } from '../desktop/ipc';
import { applyStoredTheme } from '../ui/theme';

/** The page's start: the stored theme first, then one of the two roads. */
export function mountApp(): void {
  applyStoredTheme();
  const element = document.getElementById('root');
  if (!element) return;
  const root = createRoot(element);
  const render = (node: ReactNode) => root.render(node);
  const app = <App />;
  if (isDesktop()) {
    void startDesktopRoad(render, app, () => import('../desktop/desktopStartup'));
    return;
  }
  render(app);
}
