import type { ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import '../styles/index.css';
import { App } from './App';
import { DesktopFailure } from './DesktopFailure';
import { errorMessage } from './errorMessage';
import { isDesktop } from './isDesktop';
import { applyStoredTheme } from './theme';

/** The host's platform tag handed to the desktop start-up. */
export const DESKTOP_PLATFORM = 'linux';

export interface DesktopStartupModule {
  runDesktop: (platform: string, render: (node: ReactNode) => void, app: ReactNode) => Promise<unknown> | unknown;
}

/**
 * Runs the desktop road: loads the start-up module and lets it decide what
 * the root shows; a failure to load or to start leaves only the failure view.
 */
export async function startDesktopRoad(
  render: (node: ReactNode) => void,
  app: ReactNode,
  load: () => Promise<DesktopStartupModule>,
): Promise<void> {
  try {
    const startup = await load();
    await startup.runDesktop(DESKTOP_PLATFORM, render, app);
  } catch (error) {
    console.error(error);
    render(<DesktopFailure message={errorMessage(error)} />);
  }
}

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
