// Making a thread between two ends on the active board.
import { workspaceStore } from '../model/workspaceStore';
import { getTheme } from '../ui/theme';
import { THEMES } from '../ui/themes';
import { applyThreadEffect } from './applyThreadEffect';
import { addConnection, type ThreadEnd } from '../model/threadEnds';
import { setThreadStart } from './threadStartStore';
import { threadStyleStore } from './threadStyleStore';

/**
 * Adds the thread (one undo step) in the last chosen colour and width unless
 * the ends are not distinct or already joined; then clears the first end,
 * returns the connection tool to select, and acts on what the new thread means.
 */
export function connectEnds(a: ThreadEnd, b: ThreadEnd): void {
  const style = threadStyleStore.getState();
  const color = style.color ?? THEMES[getTheme()].connection.color;
  let isAdded = false;
  workspaceStore.getState().changeBoard((board) => {
    const next = addConnection(board, a, b, color, style.width);
    isAdded = next !== board;
    return next;
  });
  setThreadStart(null);
  if (workspaceStore.getState().tool === 'connection') workspaceStore.getState().setTool('select');
  if (isAdded) applyThreadEffect(a, b);
}
