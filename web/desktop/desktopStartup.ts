// The desktop session: opens the case folder before the application renders.
// For now it renders the application at once; the folder session replaces
// this body.
import type { ReactNode } from 'react';

export async function runDesktop(
  _platform: string,
  render: (node: ReactNode) => void,
  app: ReactNode,
): Promise<void> {
  render(app);
}
