// Sections 1 to 4 of the single-element panel: the record the element stands
// for, each only while that record is there.
import { caseBoard } from '../../board/boardTree';
import type { Board, BoardElement } from '../../model/boardRecords';
import type { Person, Place } from '../../model/registryRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { PanelSection } from '../fields/PanelSection';
import { PersonForm } from '../forms/PersonForm';
import { PlaceForm } from '../forms/PlaceForm';
import { usePersons } from '../personsStore';
import { usePlaces } from '../placesStore';
import { SubBoardProps } from './SubBoardProps';

export function PlaceSection({ place }: { place: Place }) {
  return (
    <PanelSection title="Miejsce">
      <PlaceForm place={place} />
    </PanelSection>
  );
}

export function PersonSection({ person }: { person: Person }) {
  return (
    <PanelSection title="Osoba">
      <PersonForm person={person} />
    </PanelSection>
  );
}

/**
 * The sub-board of a board link (of the board's own case), the place of a
 * place card and the person of a person card. The "Wydarzenie" section of an
 * event card of the board's case comes after them.
 */
export function RecordSections({ element, board }: { element: BoardElement; board: Board }) {
  const hasSubBoard = useWorkspace(
    (state) => element.kind === 'boardLink' && caseBoard(state.boards, element.boardId, board.caseId) !== undefined,
  );
  const place = usePlaces((state) => (element.kind === 'placeCard' ? getOwn(state.places, element.placeId) : undefined));
  const person = usePersons((state) => (element.kind === 'person' ? getOwn(state.persons, element.personId) : undefined));
  return (
    <>
      {hasSubBoard && element.kind === 'boardLink' && (
        <PanelSection title="Podtablica">
          <SubBoardProps element={element} />
        </PanelSection>
      )}
      {place && <PlaceSection place={place} />}
      {person && <PersonSection person={person} />}
    </>
  );
}
