// The boards a person appears on: as a card or mentioned in an element.
import { useMemo } from 'react';
import type { Board } from '../../model/boardRecords';
import type { Person } from '../../model/registryRecords';
import { workspaceStore, useWorkspace } from '../../model/workspaceStore';
import { openDocument } from '../../model/documentOpener';
import { closePersonDialog } from '../recordDialogStores';
import { FormSection } from './FormSection';

export interface Appearance {
  boardId: string;
  /** The first element of the board showing or mentioning the person. */
  elementId: string;
  text: string;
}

const showsPerson = (element: Board['elements'][number], personId: string): boolean =>
  (element.kind === 'person' && element.personId === personId) ||
  (Array.isArray(element.mentions) && element.mentions.includes(personId));

/** One row per board, in the workspace's order, holding a card of the person or an element mentioning it. */
export function personAppearances(
  boards: Readonly<Record<string, Board>>,
  cases: readonly { id: string; name: string }[],
  personId: string,
): Appearance[] {
  const rows: Appearance[] = [];
  for (const board of Object.values(boards)) {
    const element = board.elements.find((candidate) => showsPerson(candidate, personId));
    if (!element) continue;
    const caseName = cases.find((entry) => entry.id === board.caseId)?.name ?? '?';
    rows.push({ boardId: board.id, elementId: element.id, text: `${caseName} › ${board.name}` });
  }
  return rows;
}

function openAppearance(row: Appearance): void {
  openDocument({ kind: 'board', id: row.boardId });
  if (workspaceStore.getState().activeBoardId !== row.boardId) return;
  workspaceStore.getState().setSelection([row.elementId]);
  closePersonDialog();
}

export function PersonAppearances({ person }: { person: Person }) {
  const text = useWorkspace((s) => JSON.stringify(personAppearances(s.boards, s.cases, person.id)));
  const rows = useMemo(() => JSON.parse(text) as Appearance[], [text]);
  return (
    <FormSection title="Występuje na tablicach" className="pe-appearances">
      {rows.length === 0 ? (
        <p className="pe-empty">Brak.</p>
      ) : (
        <ul className="pe-list">
          {rows.map((row) => (
            <li key={row.boardId}>
              <button type="button" className="pe-jump" onClick={() => openAppearance(row)}>
                {row.text}
              </button>
            </li>
          ))}
        </ul>
      )}
    </FormSection>
  );
}
