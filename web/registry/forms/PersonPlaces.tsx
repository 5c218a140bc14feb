// The places a person is connected with on boards and maps.
import { getOwn } from '../../model/recordHelpers';
import type { Person } from '../../model/registryRecords';
import { placeDisplayName } from '../placeVocabulary';
import { usePlaces } from '../placesStore';
import { closePersonDialog } from '../recordDialogStores';
import { FormSection } from './FormSection';
import { JumpRows } from './JumpRows';
import { useRegistryConnections } from './useRegistryConnections';

export function PersonPlaces({ person }: { person: Person }) {
  const connections = useRegistryConnections('person', person.id);
  const places = usePlaces((s) => s.places);
  const rows = connections.flatMap((row) => {
    const place = getOwn(places, row.otherId);
    return place ? [{ ref: row.ref, text: `${placeDisplayName(place)} (${row.where})` }] : [];
  });
  return (
    <FormSection title="Miejsca" className="pe-places">
      <JumpRows
        rows={rows}
        empty="Brak — połącz kartę osoby nitką z kartą miejsca albo z pinezką w oknie mapy."
        onJumped={closePersonDialog}
      />
    </FormSection>
  );
}
