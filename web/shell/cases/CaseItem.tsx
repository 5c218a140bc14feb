import { shownChildBoards } from '../../model/boardTree';
import type { Case } from '../../model/boardRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { useBoardOutlines } from '../../model/boardOutline';
import { useConfirm } from '../../ui/ConfirmProvider';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { createEventAndOpen } from '../../registry/createEventAndOpen';
import { exportCase } from '../../exchange/archiveExport';
import { BoardList } from './BoardTreeNode';
import {
  CASE_PRIORITIES,
  CASE_STATUSES,
  casePriority,
  caseStatus,
  NO_PRIORITY_LABEL,
  PRIORITY_LABELS,
  STATUS_LABELS,
} from './caseClassification';
import { mapActions, timelineActions } from './caseDocActions';
import { CaseMapsList, CaseTimelinesList } from './CaseDocsList';
import { useCasesDrawerState } from './casesDrawerState';
import { deleteCaseWithRecords } from './deleteCaseWithRecords';
import { OptionsMenu, type OptionsItem } from './OptionsMenu';
import { RenameInput } from './RenameInput';

export const NEW_BOARD_NAME = 'Tablica';

/** The "Nowa tablica", "Nowa mapa" and "Nowa oś czasu" entries; maps and timelines once their stores exist. */
function newDocumentItems(caseId: string): OptionsItem[] {
  const items: OptionsItem[] = [
    {
      label: 'Nowa tablica',
      onSelect: () => {
        const workspace = workspaceStore.getState();
        workspace.openBoard(workspace.createBoard(caseId, NEW_BOARD_NAME));
      },
    },
  ];
  const { createMap } = mapActions();
  if (createMap) {
    items.push({ label: 'Nowa mapa', onSelect: () => activeDocumentStore.getState().openMap(createMap(caseId)) });
  }
  const { createTimeline } = timelineActions();
  if (createTimeline) {
    items.push({
      label: 'Nowa oś czasu',
      onSelect: () => activeDocumentStore.getState().openTimeline(createTimeline(caseId)),
    });
  }
  return items;
}

/** The "+" menu: the new documents and "Nowe wydarzenie", a new case event opened in its dialog. */
function addItems(caseId: string): OptionsItem[] {
  return [...newDocumentItems(caseId), { label: 'Nowe wydarzenie', onSelect: () => void createEventAndOpen(caseId) }];
}

/** One case of the drawer: its row, its board tree, maps and timelines. */
export function CaseItem({ record }: { record: Case }) {
  const drawer = useCasesDrawerState();
  const confirm = useConfirm();
  const boards = useBoardOutlines();
  const roots = shownChildBoards(boards, null, record.id);
  const status = caseStatus(record);
  const priority = casePriority(record);
  const update = (patch: Partial<Omit<Case, 'id'>>) => workspaceStore.getState().updateCase(record.id, patch);

  const remove = async () => {
    try {
      await deleteCaseWithRecords(record, confirm);
    } catch (error) {
      console.warn('Nie udało się usunąć quovra', error);
      workspaceStore.getState().toast('error', 'Błąd zapisu.');
    }
  };

  const options: OptionsItem[] = [
    ...newDocumentItems(record.id),
    { label: 'Zmień nazwę', onSelect: () => drawer.setRenamingId(record.id) },
    {
      label: 'Status',
      submenu: CASE_STATUSES.map((value) => ({
        label: STATUS_LABELS[value],
        checked: value === status,
        onSelect: () => update({ status: value }),
      })),
    },
    {
      label: 'Priorytet',
      submenu: [
        { label: NO_PRIORITY_LABEL, checked: priority === null, onSelect: () => update({ priority: undefined }) },
        ...CASE_PRIORITIES.map((value) => ({
          label: PRIORITY_LABELS[value],
          checked: value === priority,
          onSelect: () => update({ priority: value }),
        })),
      ],
    },
    { label: 'Eksportuj quovra', onSelect: () => void exportCase(record.id) },
    { label: 'Eksport ze stacjami BTS', onSelect: () => void exportCase(record.id, { bts: true }) },
    { label: 'Usuń', onSelect: () => void remove() },
  ];

  return (
    <li className="case-item">
      <div className="row case-row">
        {drawer.renamingId === record.id ? (
          <RenameInput
            initial={record.name}
            onDone={(name) => {
              if (name !== null) workspaceStore.getState().renameCase(record.id, name);
              drawer.setRenamingId(null);
            }}
          />
        ) : (
          <>
            <span
              className={`status-dot status-${status}`}
              role="img"
              aria-label={`Status: ${STATUS_LABELS[status]}`}
              title={STATUS_LABELS[status]}
            />
            <span className="name">{record.name}</span>
            {priority !== null ? (
              <span className={`priority-tag priority-${priority}`} title="Priorytet">
                {PRIORITY_LABELS[priority]}
              </span>
            ) : null}
          </>
        )}
        <OptionsMenu add items={addItems(record.id)} />
        <OptionsMenu items={options} />
      </div>
      {roots.length > 0 ? <BoardList boards={roots} /> : null}
      <CaseMapsList caseId={record.id} />
      <CaseTimelinesList caseId={record.id} />
    </li>
  );
}
