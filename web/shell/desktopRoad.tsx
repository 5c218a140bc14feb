import type { ReactNode } from 'react';
import { DesktopFailure } from './DesktopFailure';
import { errorMessage } from '../ui/errorMessage';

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
