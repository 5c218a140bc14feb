// The items that mention a place.
import { useMemo } from 'react';
import type { Place } from '../../model/registryRecords';
import { useRelationSources } from '../links/relationSources';
import { personsStore, usePersons } from '../personsStore';
import { closePlaceDialog } from '../recordDialogStores';
import { FormSection } from './FormSection';
import { JumpRows, type JumpRow } from './JumpRows';
import { placeReferences } from './placeReferences';

export function PlaceAppearances({ place }: { place: Place }) {
  // Person cards are labelled with their persons' names: a change of the persons re-reads the rows.
  usePersons((s) => s.persons);
  // Resolved over the documents and the registry only, so an event card reads as its kind.
  const text = useRelationSources(({ boards, maps, timelines, places }) =>
    JSON.stringify(placeReferences(place.id, { boards, maps, timelines, places, persons: personsStore.getState().persons })),
  );
  const rows = useMemo(() => JSON.parse(text) as JumpRow[], [text]);
  return (
    <FormSection title="Występuje w" className="pl-appearances">
      <JumpRows rows={rows} empty="Brak." onJumped={closePlaceDialog} />
    </FormSection>
  );
}
