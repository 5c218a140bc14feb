// The thread tool's first end is cleared whenever the tool is another one;
// while it is the tool, an Escape nobody else took clears it and returns to
// the select tool.
import { useEffect } from 'react';
import type { BoardToolId } from '../../model/workspaceTypes';
import { workspaceStore } from '../../model/workspaceStore';
import { isDialogOpen } from '../../ui/keyTargets';

export function useThreadToolEscape(tool: BoardToolId, setThreadStart: (id: string | null) => void): void {
  useEffect(() => {
    if (tool !== 'connection') {
      setThreadStart(null);
      return;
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
