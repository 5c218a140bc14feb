// The persons a place is connected with on boards and maps.
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { Place } from '../../model/registryRecords';
import { usePersons } from '../personsStore';
import { closePlaceDialog } from '../recordDialogStores';
import { FormSection } from './FormSection';
import { JumpRows } from './JumpRows';
import { useRegistryConnections } from './useRegistryConnections';

export function PlacePersons({ place }: { place: Place }) {
  const connections = useRegistryConnections('place', place.id);
  const persons = usePersons((s) => s.persons);
  const rows = connections.flatMap((row) => {
    const person = getOwn(persons, row.otherId);
    return person ? [{ ref: row.ref, text: `${personDisplayName(person)} (${row.where})` }] : [];
  });
  return (
    <FormSection title="Powiązane osoby" className="pe-persons">
      <JumpRows
        rows={rows}
        empty="Brak — połącz nitką kartę osoby z kartą miejsca albo z jego pinezką w oknie mapy."
        onJumped={closePlaceDialog}
      />
    </FormSection>
  );
}
