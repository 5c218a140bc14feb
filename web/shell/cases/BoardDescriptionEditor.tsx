import { useEffect, useRef } from 'react';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { getOwn } from '../../model/recordHelpers';
import { MentionTextArea } from '../../registry/fields/MentionTextArea';

/** The board's description under its row, with mentions; every change is stored at once (not an undo step). */
export function BoardDescriptionEditor({ boardId, onDone }: { boardId: string; onDone(): void }) {
  const text = useWorkspace((s) => getOwn(s.boards, boardId)?.description ?? '');
  const areaRef = useRef<HTMLTextAreaElement | null>(null);
  useEffect(() => areaRef.current?.focus(), []);
  return (
    <div className="board-desc-edit">
      <MentionTextArea
        ref={areaRef}
        aria-label="Opis tablicy"
        rows={3}
        maxLength={MAX_TEXT_LENGTH}
        value={text}
        onValueChange={(value) => workspaceStore.getState().setBoardDescription(boardId, value)}
        onKeyDown={(event) => {
          if (event.key !== 'Escape' || event.defaultPrevented) return;
          event.preventDefault();
          onDone();
        }}
      />
      <button type="button" onClick={onDone}>
        Gotowe
      </button>
    </div>
  );
}
