import { descendantBoardIds, shownChildBoards } from '../../model/boardTree';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { useBoardOutlines, type BoardOutline } from '../../model/boardOutline';
import { useConfirm } from '../../ui/ConfirmProvider';
import { exportBoard } from '../../exchange/archiveExport';
import { docOpenHandlers } from '../tabs/docOpenHandlers';
import { openDocument } from '../tabs/navigation';
import { BoardDescriptionEditor } from './BoardDescriptionEditor';
import { DND_BOARD } from '../../board/boardDrop';
import { useCasesDrawerState } from './casesDrawerState';
import { docDragStart } from './docDrag';
import { OptionsMenu } from './OptionsMenu';
import { RenameInput } from './RenameInput';

export const SUB_BOARD_NAME = 'Podtablica';

export function boardDeletePrompt(name: string, descendants: number): string {
  return descendants > 0
    ? `Usunąć „${name}” i jej podtablice (${descendants})? Tej operacji nie można cofnąć.`
    : `Usunąć „${name}”? Tej operacji nie można cofnąć.`;
}

/** A list of boards in tree order, each with its sub-boards. */
export function BoardList({ boards }: { boards: readonly BoardOutline[] }) {
  return (
    <ul className="board-list">
      {boards.map((board) => (
        <BoardTreeNode key={board.id} board={board} />
      ))}
    </ul>
  );
}

/** One board of the case drawer's tree with its sub-boards below it. */
export function BoardTreeNode({ board }: { board: BoardOutline }) {
  const drawer = useCasesDrawerState();
  const confirm = useConfirm();
  const allBoards = useBoardOutlines();
  const isActive = useWorkspace((s) => s.activeBoardId === board.id);
  const children = shownChildBoards(allBoards, board.id, board.caseId);
  const hasChildren = children.length > 0;
  const isExpanded = !drawer.isCollapsed(board.id);
  const ref = { kind: 'board', id: board.id } as const;

  const addSubBoard = () => {
    const workspace = workspaceStore.getState();
    workspace.createBoard(board.caseId, SUB_BOARD_NAME, board.id);
    drawer.setCollapsed(board.id, false);
    // The parent opens, so its new card is in view.
    workspace.openBoard(board.id);
  };

  const remove = async () => {
    const descendants = descendantBoardIds(Object.values(workspaceStore.getState().boards), board.id).length;
    if (!(await confirm(boardDeletePrompt(board.name, descendants)))) return;
    await workspaceStore.getState().deleteBoard(board.id);
  };

  return (
    <li className="board-node">
      <div className={`row board-row${isActive ? ' active' : ''}`}>
        {hasChildren ? (
          <button
            type="button"
            className="tree-toggle"
            aria-label={isExpanded ? 'Zwiń' : 'Rozwiń'}
            aria-expanded={isExpanded}
            onClick={() => drawer.setCollapsed(board.id, isExpanded)}
          >
            {isExpanded ? '▾' : '▸'}
          </button>
        ) : (
          <span className="tree-spacer" />
        )}
        <span className="board-icon" aria-hidden="true">
          📌
        </span>
        {drawer.renamingId === board.id ? (
          <RenameInput
            initial={board.name}
            onDone={(name) => {
              if (name !== null) workspaceStore.getState().renameBoard(board.id, name);
              drawer.setRenamingId(null);
            }}
          />
        ) : (
          <button
            type="button"
            className="name"
            title={board.description || undefined}
            draggable
            onDragStart={docDragStart(DND_BOARD, board.id)}
            {...docOpenHandlers(ref)}
          >
            {board.name}
          </button>
        )}
        <OptionsMenu
          items={[
            { label: 'Otwórz w nowej karcie', onSelect: () => openDocument(ref, { newTab: true }) },
            { label: 'Zmień nazwę', onSelect: () => drawer.setRenamingId(board.id) },
            { label: 'Opis…', onSelect: () => drawer.setDescribingId(board.id) },
            { label: 'Nowa podtablica', onSelect: addSubBoard },
            { label: 'Eksportuj tablicę', onSelect: () => void exportBoard(board.id) },
            { label: 'Usuń', onSelect: () => void remove() },
          ]}
        />
      </div>
      {drawer.describingId === board.id ? (
        <BoardDescriptionEditor boardId={board.id} onDone={() => drawer.setDescribingId(null)} />
      ) : null}
      {hasChildren && isExpanded ? <BoardList boards={children} /> : null}
    </li>
  );
}
