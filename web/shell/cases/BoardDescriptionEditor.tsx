import { useEffect, useRef } from 'react';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { getOwn } from '../../model/recordHelpers';

/** The board's description under its row; every change is stored at once (not an undo step). */
export function BoardDescriptionEditor({ boardId, onDone }: { boardId: string; onDone(): void }) {
  const text = useWorkspace((s) => getOwn(s.boards, boardId)?.description ?? '');
  const areaRef = useRef<HTMLTextAreaElement | null>(null);
  useEffect(() => areaRef.current?.focus(), []);
  return (
    <div className="board-desc-edit">
      <textarea
        ref={areaRef}
        aria-label="Opis tablicy"
        rows={3}
        maxLength={MAX_TEXT_LENGTH}
        value={text}
        onChange={(event) => workspaceStore.getState().setBoardDescription(boardId, event.target.value)}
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
