// The places a person is connected with on boards and maps.
import { getOwn } from '../../model/recordHelpers';
import type { Person } from '../../model/registryRecords';
import { placeDisplayName } from '../placeVocabulary';
import { usePlaces } from '../placesStore';
import { closePersonDialog } from '../recordDialogStores';
import { LinkRecordButton } from '../fields/LinkRecordButton';
import { ConnectionsSection } from './ConnectionsSection';

export function PersonPlaces({ person }: { person: Person }) {
  const places = usePlaces((s) => s.places);
  const nameOf = (placeId: string) => {
    const place = getOwn(places, placeId);
    return place && placeDisplayName(place);
  };
  return (
    <ConnectionsSection
      kind="person"
      recordId={person.id}
      title="Miejsca"
      className="pe-places"
      empty="Brak — połącz kartę osoby nitką z kartą miejsca albo z pinezką w oknie mapy."
      nameOf={nameOf}
      onJumped={closePersonDialog}
    >
      <div className="pe-add">
        <LinkRecordButton pick="place" linkTo={person.id} />
      </div>
    </ConnectionsSection>
  );
}
