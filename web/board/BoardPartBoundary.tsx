// The boundary of one part drawn beside the board canvas (the minimap, the
// properties panel, the quick-actions bar): a failure there leaves that part
// out until the open board, its selection or its contents change.
import type { ReactNode } from 'react';
import { useWorkspace } from '../model/workspaceStore';
import { PartErrorBoundary } from '../ui/PartErrorBoundary';

export function BoardPartBoundary({ name, children }: { name: string; children?: ReactNode }) {
  const resetKey = useWorkspace((s) => `${s.activeBoardId ?? ''}\u0000${s.historyVersion}\u0000${s.selection.join('\u0000')}`);
  return (
    <PartErrorBoundary name={name} resetKey={resetKey}>
      {children}
    </PartErrorBoundary>
  );
}
