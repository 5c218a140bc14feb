// Sections 1 to 4 of the single-element panel: the record the element stands
// for, each only while that record is there.
import { caseBoard } from '../../model/boardTree';
import type { Board, BoardElement } from '../../model/boardRecords';
import type { CaseEvent, Person, Place } from '../../model/registryRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { useCaseEvents } from '../../registry/caseEventsStore';
import { EventForm } from '../../registry/events/EventForm';
import { PanelSection } from '../../registry/fields/PanelSection';
import { PersonForm } from '../../registry/forms/PersonForm';
import { PlaceForm } from '../../registry/forms/PlaceForm';
import { usePersons } from '../../registry/personsStore';
import { usePlaces } from '../../registry/placesStore';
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

export function EventSection({ event }: { event: CaseEvent }) {
  return (
    <PanelSection title="Wydarzenie">
      <EventForm event={event} />
    </PanelSection>
  );
}

/**
 * The sub-board of a board link (of the board's own case), the place of a
 * place card, the person of a person card and the event of an event card
 * when that event belongs to the board's case.
 */
export function RecordSections({ element, board }: { element: BoardElement; board: Board }) {
  const hasSubBoard = useWorkspace(
    (state) => element.kind === 'boardLink' && caseBoard(state.boards, element.boardId, board.caseId) !== undefined,
  );
  const place = usePlaces((state) => (element.kind === 'placeCard' ? getOwn(state.places, element.placeId) : undefined));
  const person = usePersons((state) => (element.kind === 'person' ? getOwn(state.persons, element.personId) : undefined));
  const event = useCaseEvents((state) => {
    if (element.kind !== 'eventCard') return undefined;
    const found = getOwn(state.events, element.eventId);
    return found?.caseId === board.caseId ? found : undefined;
  });
  return (
    <>
      {hasSubBoard && element.kind === 'boardLink' && (
        <PanelSection title="Podtablica">
          <SubBoardProps element={element} />
        </PanelSection>
      )}
      {place && <PlaceSection place={place} />}
      {person && <PersonSection person={person} />}
      {event && <EventSection event={event} />}
    </>
  );
}
