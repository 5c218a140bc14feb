// New notes and headings, centred on a board point, in the current theme's
// fonts and first note colour. One made without a text opens its editor at
// once, so that what the user types goes into it, not to the shortcuts.
import type { BoardElement, Point } from '../model/boardRecords';
import { newHeading, newNote } from '../model/elementFactories';
import { workspaceStore, type WorkspaceStore } from '../model/workspaceStore';
import { getTheme } from '../ui/theme';
import { THEMES } from '../ui/themes';
import { appendElements } from '../model/boardOps';
import { getOwn } from '../model/recordHelpers';
import { markFreshText } from './freshTextElement';

/**
 * Adds the card on top (one undo step), selects it alone and returns to the
 * select tool; without a text, opens the card's editor (see freshTextElement).
 */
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
  const before = getOwn(state.boards, state.activeBoardId);
  state.changeBoard((board) => appendElements(board, [element]));
  const after = workspace.getState();
  after.setSelection([element.id]);
  after.setTool('select');
  if (text === undefined && before !== undefined) {
    markFreshText(before.id, element.id, before);
    after.setEditingId(element.id);
  }
  return element.id;
}
