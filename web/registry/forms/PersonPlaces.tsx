// The places a person is connected with on boards and maps.
import type { Person } from '../../model/registryRecords';
import { placeDisplayName } from '../../model/placeVocabulary';
import { usePlaces } from '../placesStore';
import { closePersonDialog } from '../recordDialogStores';
import { ConnectionsSection } from './ConnectionsSection';

export function PersonPlaces({ person }: { person: Person }) {
  const places = usePlaces((s) => s.places);
  return (
    <ConnectionsSection
      kind="person"
      recordId={person.id}
      title="Miejsca"
      className="pe-places"
      empty="Brak — połącz kartę osoby nitką z kartą miejsca albo z pinezką w oknie mapy."
      others={places}
      nameOf={placeDisplayName}
      pick="place"
      onJumped={closePersonDialog}
    />
  );
}
