// The station editor's keys, taken on the window before any other handler:
// Escape closes the editor, also from a field; undo, redo, removal and the
// two tools answer outside fields. Space outside fields and buttons is held
// for panning.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { isEditableTarget } from '../ui/keyTargets';

export type BtsEditorTool = 'select' | 'add';

export interface BtsEditorKeyActions {
  close(): void;
  undo(): void;
  redo(): void;
  removeSelected(): void;
  setTool(tool: BtsEditorTool): void;
}

const CONTROLS = 'button, select, a[href], summary';

// Which action of the table a key asks for, or null when the key is not one of them.
function actionFor(event: KeyboardEvent, actions: BtsEditorKeyActions): (() => void) | null {
  const mod = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (mod && key === 'z' && !event.shiftKey) return actions.undo;
  if ((event.ctrlKey && key === 'y') || (mod && key === 'z' && event.shiftKey)) return actions.redo;
  if ((event.key === 'Delete' || event.key === 'Backspace') && !event.ctrlKey) return actions.removeSelected;
  if (key === 'v' && !mod && !event.altKey) return () => actions.setTool('select');
  if (key === 's' && !mod && !event.altKey) return () => actions.setTool('add');
  return null;
}

/** Installs the keys while the editor is shown; answers whether Space is held (as state and as a ref for pointer handlers). */
export function useBtsEditorKeys(actions: BtsEditorKeyActions): { spaceHeld: boolean; spaceRef: RefObject<boolean> } {
  const latest = useRef(actions);
  latest.current = actions;
  const spaceRef = useRef(false);
  const [spaceHeld, setSpaceHeld] = useState(false);

  useEffect(() => {
    const hold = (held: boolean) => {
      if (spaceRef.current === held) return;
      spaceRef.current = held;
      setSpaceHeld(held);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        latest.current.close();
        return;
      }
      if (isEditableTarget(event.target)) return;
      if (event.code === 'Space') {
        // A focused button or list keeps its own Space: held for panning, it
        // would press "Gotowe" (focused at opening) when let go.
        if (event.target instanceof Element && event.target.closest(CONTROLS)) return;
        event.preventDefault();
        hold(true);
        return;
      }
      const action = actionFor(event, latest.current);
      if (!action) return;
      event.preventDefault();
      event.stopPropagation();
      action();
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (event.code === 'Space') hold(false);
    };
    const onBlur = () => hold(false);
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    window.addEventListener('blur', onBlur);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      window.removeEventListener('blur', onBlur);
    };
  }, []);

  return { spaceHeld, spaceRef };
}
