// The persons a place is connected with on boards and maps.
import { personDisplayName } from '../../model/recordHelpers';
import type { Place } from '../../model/registryRecords';
import { usePersons } from '../personsStore';
import { closePlaceDialog } from '../recordDialogStores';
import { ConnectionsSection } from './ConnectionsSection';

export function PlacePersons({ place }: { place: Place }) {
  const persons = usePersons((s) => s.persons);
  return (
    <ConnectionsSection
      kind="place"
      recordId={place.id}
      title="Powiązane osoby"
      className="pe-persons"
      empty="Brak — połącz nitką kartę osoby z kartą miejsca albo z jego pinezką w oknie mapy."
      others={persons}
      nameOf={personDisplayName}
      pick="person"
      onJumped={closePlaceDialog}
    />
  );
}
