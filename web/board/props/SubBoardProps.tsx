// The sub-board a board link leads to: its name and description, written to
// the board record at once.
import { useState } from 'react';
import { caseBoard } from '../../model/boardTree';
import type { BoardLinkElement } from '../../model/boardRecords';
import { MAX_NAME_LENGTH, MAX_TEXT_LENGTH } from '../../model/limits';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { MentionTextArea } from '../../registry/fields/MentionTextArea';

export function SubBoardProps({ element }: { element: BoardLinkElement }) {
  const board = useWorkspace((s) => {
    const active = getOwn(s.boards, s.activeBoardId);
    return active ? caseBoard(s.boards, element.boardId, active.caseId) : undefined;
  });
  const [typed, setTyped] = useState<string | null>(null);
  if (!board) return null;

  const rename = (text: string) => {
    setTyped(text);
    if (text.trim() !== '') workspaceStore.getState().renameBoard(board.id, text);
  };

  return (
    <>
      <label>
        Nazwa
        <input
          type="text"
          maxLength={MAX_NAME_LENGTH}
          value={typed ?? board.name}
          onChange={(event) => rename(event.target.value)}
          onBlur={() => setTyped(null)}
        />
      </label>
      <label>
        Opis
        <MentionTextArea
          aria-label="Opis"
          rows={3}
          maxLength={MAX_TEXT_LENGTH}
          value={board.description ?? ''}
          onValueChange={(text) => workspaceStore.getState().setBoardDescription(board.id, text)}
        />
      </label>
    </>
  );
}
