// The connection tool lets go of its first end when Escape is pressed (and
// returns to the select tool), and whenever another tool is chosen.
import { useEffect } from 'react';
import type { BoardToolId } from '../model/workspaceTypes';
import { workspaceStore } from '../model/workspaceStore';
import { isDialogOpen } from '../shell/keyTargets';

export function useThreadToolEscape(tool: BoardToolId | 'present', setThreadStart: (id: string | null) => void): void {
  useEffect(() => {
    if (tool !== 'connection') {
      setThreadStart(null);
      return undefined;
    }
    const onKey = (event: KeyboardEvent): void => {
      if (event.key !== 'Escape' || event.defaultPrevented || isDialogOpen()) return;
      setThreadStart(null);
      workspaceStore.getState().setTool('select');
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [tool, setThreadStart]);
}
