// New notes and headings, centred on a board point, in the current theme's
// fonts and first note colour.
import type { BoardElement, Point } from '../model/boardRecords';
import { newHeading, newNote } from '../model/elementFactories';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { getTheme } from '../ui/theme';
import { THEMES } from '../ui/themes';
import { appendElements } from '../model/boardOps';

/** Adds the card on top (one undo step), selects it alone and returns to the select tool. */
export function insertTextElement(
  kind: 'note' | 'heading',
  point: Point,
  text?: string,
  workspace: WorkspaceStore = workspaceStore,
): string | null {
  const state = workspace.getState();
  if (state.activeBoardId === null) return null;
  const theme = THEMES[getTheme()];
  const made: BoardElement =
    kind === 'note'
      ? { ...newNote(point, theme.noteFont), color: theme.noteColors[0] }
      : newHeading(point, theme.headingFont);
  const element = {
    ...made,
    x: point.x - made.width / 2,
    y: point.y - made.height / 2,
    ...(text !== undefined ? { text } : {}),
  } as BoardElement;
  state.changeBoard((board) => appendElements(board, [element]));
  workspace.getState().setSelection([element.id]);
  workspace.getState().setTool('select');
  return element.id;
}
