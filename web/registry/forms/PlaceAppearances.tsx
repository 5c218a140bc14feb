// The items that mention a place.
import { useMemo } from 'react';
import type { Place } from '../../model/registryRecords';
import { useRegistryDocs } from '../fields/useRegistryDocs';
import { closePlaceDialog } from '../recordDialogStores';
import { FormSection } from './FormSection';
import { JumpRows } from './JumpRows';
import { placeReferences } from './placeReferences';

export function PlaceAppearances({ place }: { place: Place }) {
  const { boards, maps, timelines, persons } = useRegistryDocs();
  // Resolved over the documents and the persons only: a place card or an event card reads as its kind.
  const rows = useMemo(
    () => placeReferences(place.id, { boards, maps, timelines, persons }),
    [place.id, boards, maps, timelines, persons],
  );
  return (
    <FormSection title="Występuje w" className="pl-appearances">
      <JumpRows rows={rows} empty="Brak." onJumped={closePlaceDialog} />
    </FormSection>
  );
}
