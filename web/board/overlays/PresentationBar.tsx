// The bar of a running presentation: previous and next board, the board's
// name and place in the case's tree order, and the way out.
import { useShallow } from 'zustand/react/shallow';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { IconButton } from '../../ui/IconButton';
import { ICONS } from '../../ui/icons';
import { presentAdjacentBoard } from '../presentation/presentAdjacentBoard';
import { presentationStore, usePresenting } from '../presentation/presentationStore';
import { boardsInTreeOrder } from '../../model/boardOrder';
import { Tooltip } from '../../ui/Tooltip';

export function PresentationBar() {
  const presenting = usePresenting();
  const { name, index, count } = useWorkspace(
    useShallow((s) => {
      const board = getOwn(s.boards, s.activeBoardId);
      if (!board) return { name: null, index: -1, count: 0 };
      const order = boardsInTreeOrder(s.boards, board.caseId);
      return { name: board.name, index: order.findIndex((b) => b.id === board.id), count: order.length };
    }),
  );
  if (!presenting || name === null) return null;
  return (
    <div className="presentation-bar" role="toolbar" aria-label="Prezentacja" data-testid="presentation-bar">
      <IconButton
        icon={ICONS.chevronLeft}
        label="Poprzednia tablica"
        keys="←"
        side="top"
        disabled={index <= 0}
        onClick={() => presentAdjacentBoard(-1)}
      />
      <span className="presentation-title" title={name}>
        {name}
      </span>
      <span className="presentation-pos">{`${index + 1} / ${count}`}</span>
      <IconButton
        icon={ICONS.chevronRight}
        label="Następna tablica"
        keys="→"
        side="top"
        disabled={index < 0 || index >= count - 1}
        onClick={() => presentAdjacentBoard(1)}
      />
      <Tooltip label="Zakończ prezentację" keys="Esc" side="top">
        <button type="button" aria-label="Zakończ prezentację" onClick={() => presentationStore.getState().exit()}>
          Zakończ
        </button>
      </Tooltip>
    </div>
  );
}
