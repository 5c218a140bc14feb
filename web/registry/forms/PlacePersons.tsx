// The persons a place is connected with on boards and maps.
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Place } from '../../model/registryRecords';
import { usePersons } from '../personsStore';
import { closePlaceDialog } from '../recordDialogStores';
import { LinkRecordButton } from '../fields/LinkRecordButton';
import { ConnectionsSection } from './ConnectionsSection';

export function PlacePersons({ place }: { place: Place }) {
  const persons = usePersons((s) => s.persons);
  const nameOf = (personId: string) => {
    const person = getOwn(persons, personId);
    return person && personDisplayName(person);
  };
  return (
    <ConnectionsSection
      kind="place"
      recordId={place.id}
      title="Powiązane osoby"
      className="pe-persons"
      empty="Brak — połącz nitką kartę osoby z kartą miejsca albo z jego pinezką w oknie mapy."
      nameOf={nameOf}
      onJumped={closePlaceDialog}
    >
      <div className="pe-add">
        <LinkRecordButton pick="person" linkTo={place.id} />
      </div>
    </ConnectionsSection>
  );
}
