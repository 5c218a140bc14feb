// Where a place is: its location in words, pinning it on a map and removing
// the location.
import { useState } from 'react';
import type { Place } from '../../model/registryRecords';
import { placesStore } from '../placesStore';
import { FormSection } from './FormSection';
import { locationText } from './locationText';
import { PinOnMapList } from './PinOnMapList';

export function PlaceLocationBlock({ place, locationActions }: { place: Place; locationActions: boolean }) {
  const [isPinning, setPinning] = useState(false);
  return (
    <FormSection title="Lokalizacja" className="pl-location-block">
      <div className="pl-location">
        <span className="pl-location-text">{locationText(place.location)}</span>
        <button type="button" aria-expanded={isPinning} onClick={() => setPinning(!isPinning)}>
          Przypnij na mapie
        </button>
        {locationActions && (
          <button
            type="button"
            disabled={!place.location}
            // The registry only: no map's history records it.
            onClick={() => placesStore.getState().updatePlace(place.id, { location: null })}
          >
            Usuń lokalizację
          </button>
        )}
      </div>
      {isPinning && <PinOnMapList placeId={place.id} />}
    </FormSection>
  );
}
