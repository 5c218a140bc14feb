// Sections 1 to 4 of the single-element panel: the record the element stands
// for, each only while that record is there.
import type { Board, BoardElement } from '../../model/boardRecords';
import type { Person, Place } from '../../model/registryRecords';
import { getOwn } from '../../model/recordHelpers';
import { PanelSection } from '../fields/PanelSection';
import { PersonForm } from '../forms/PersonForm';
import { PlaceForm } from '../forms/PlaceForm';
import { usePersons } from '../personsStore';
import { usePlaces } from '../placesStore';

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
 * The place of a place card and the person of a person card. A sub-board's
 * "Podtablica" section comes before them, and the "Wydarzenie" section of an
 * event card of the board's case after them.
 */
export function RecordSections({ element }: { element: BoardElement; board: Board }) {
  const place = usePlaces((state) => (element.kind === 'placeCard' ? getOwn(state.places, element.placeId) : undefined));
  const person = usePersons((state) => (element.kind === 'person' ? getOwn(state.persons, element.personId) : undefined));
  return (
    <>
      {place && <PlaceSection place={place} />}
      {person && <PersonSection person={person} />}
    </>
  );
}
