// The inline editor of a note's or heading's text, laid exactly over the
// element while `editingId` names it. Its commit is one undo step on the
// element's own board, also when the board was left while typing. In the first
// editing of a card just placed, Escape keeps the text too (see freshTextElement).
import type { CSSProperties, KeyboardEvent } from 'react';
import type { Board, HeadingElement, NoteElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import type { WorkspaceState } from '../../model/workspaceTypes';
import type { MentionLists } from '../../registry/mentions/computeMentions';
import { fontScaleOf, NOTE_FONT_SIZES } from '../../cards/fontScale';
import { useTheme } from '../../ui/useTheme';
import { FONTS } from '../../ui/themes';
import { boardToScreen } from '../../model/boardGeometry';
import { patchElement } from '../../model/boardOps';
import { InlineTextEditor } from './InlineTextEditor';
import { isFreshText, settleFreshText, skipsBlankFreshText } from '../freshTextElement';

type TextElement = NoteElement | HeadingElement;

/** The text of a new heading: opened with all of it selected. */
export const NEW_HEADING_TEXT = 'NAGŁÓWEK';

function editedElement(state: WorkspaceState): TextElement | null {
  if (state.editingId === null) return null;
  const board = getOwn(state.boards, state.activeBoardId);
  const element = board?.elements.find((candidate) => candidate.id === state.editingId);
  return element && (element.kind === 'note' || element.kind === 'heading') ? element : null;
}

/** Writes the text into the element on its board; nothing when the element is gone. */
export function commitElementText(boardId: string, elementId: string, text: string, lists: MentionLists): void {
  const workspace = workspaceStore.getState();
  const board: Board | undefined = getOwn(workspace.boards, boardId);
  if (!board?.elements.some((element) => element.id === elementId)) return;
  workspace.changeBoard(
    (current) => patchElement(current, elementId, { text, mentions: lists.mentions, places: lists.places }),
    { boardId },
  );
}

function editorStyle(element: TextElement, viewport: Board['viewport'], boardKind: 'grid' | 'cork'): CSSProperties {
  const corner = boardToScreen({ x: element.x, y: element.y }, viewport);
  const family = FONTS[element.font]?.family ?? FONTS['courier-prime'].family;
  const placed: CSSProperties = {
    position: 'absolute',
    left: corner.x,
    top: corner.y,
    width: element.width,
    height: element.height,
    transformOrigin: '0 0',
    transform: `rotate(${element.rotation}deg) scale(${viewport.scale})`,
    fontFamily: family,
    boxSizing: 'border-box',
  };
  if (element.kind === 'note') {
    return {
      ...placed,
      fontSize: (NOTE_FONT_SIZES[element.font] ?? NOTE_FONT_SIZES['courier-prime']) * fontScaleOf(element),
      lineHeight: 1.15,
      fontWeight: 400,
      padding: '30px 14px 8px',
      textAlign: 'left',
    };
  }
  const vertical = Math.max(0, (element.height - element.size * 1.2) / 2);
  return {
    ...placed,
    fontSize: element.size,
    lineHeight: 1.2,
    fontWeight: element.font === 'courier-prime' ? 700 : 400,
    padding: `${vertical}px 24px`,
    textAlign: boardKind === 'cork' ? 'center' : 'left',
  };
}

const noteCommits = (event: KeyboardEvent) => event.ctrlKey || event.metaKey;
const headingCommits = (event: KeyboardEvent) => !event.shiftKey;

export function ElementTextEditor() {
  const element = useWorkspace(editedElement);
  const boardId = useWorkspace((s) => s.activeBoardId);
  const viewport = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.viewport);
  const { theme } = useTheme();
  if (!element || !viewport || boardId === null) return null;
  const elementId = element.id;
  const selectAll = element.text === '' || (element.kind === 'heading' && element.text === NEW_HEADING_TEXT);
  return (
    <InlineTextEditor
      key={`${boardId}:${elementId}`}
      initial={element.text}
      note={element.note ?? ''}
      refs={element}
      selectAll={selectAll}
      escapeCommits={isFreshText(boardId, elementId)}
      style={editorStyle(element, viewport, theme.board.kind)}
      commitsOnEnter={element.kind === 'note' ? noteCommits : headingCommits}
      onCommit={(text, lists) => {
        if (!skipsBlankFreshText(boardId, elementId, text)) commitElementText(boardId, elementId, text, lists);
      }}
      onClose={() => {
        // A card placed to be typed into and left blank goes again.
        settleFreshText(boardId, elementId);
        // Another element may have been opened meanwhile; only this one's editing ends.
        if (workspaceStore.getState().editingId === elementId) workspaceStore.getState().setEditingId(null);
      }}
    />
  );
}
