// "Miejsce" of an event: a choice among the registry's places, and a new
// place made for the event and opened in its dialog.
import { useMemo } from 'react';
import { MAX_PLACES } from '../../model/limits';
import { getOwn } from '../../model/recordHelpers';
import type { CaseEvent } from '../../model/registryRecords';
import { caseEventsStore } from '../caseEventsStore';
import { placeDisplayName, placeIcon } from '../../model/placeVocabulary';
import { placesStore, usePlaces } from '../placesStore';
import { openPlaceDialog } from '../recordDialogStores';

const collator = new Intl.Collator('pl');

/** Makes a place, sets it as the event's place and opens it as a fresh record whose cancel unsets it. */
export function newPlaceForEvent(eventId: string): void {
  const placeId = placesStore.getState().createPlace();
  if (placeId === null) return;
  const events = caseEventsStore.getState();
  events.updateEvent(eventId, { placeId });
  openPlaceDialog(placeId, {
    onCancel: () => {
      const event = getOwn(caseEventsStore.getState().events, eventId);
      if (event?.placeId === placeId) caseEventsStore.getState().updateEvent(eventId, { placeId: null });
    },
  });
}

export function EventPlaceField({ event }: { event: CaseEvent }) {
  const places = usePlaces((s) => s.places);
  const options = useMemo(
    () =>
      Object.values(places)
        .map((place) => ({ id: place.id, name: placeDisplayName(place), icon: placeIcon(place) }))
        .sort((a, b) => collator.compare(a.name, b.name)),
    [places],
  );
  const labelId = `ev-place-${event.id}`;
  const value = event.placeId !== null && getOwn(places, event.placeId) ? event.placeId : '';
  return (
    <div className="ev-field">
      <span id={labelId} className="field-head">
        Miejsce
      </span>
      <div className="ev-row">
        <select
          className="ev-select"
          aria-labelledby={labelId}
          value={value}
          onChange={(change) =>
            caseEventsStore.getState().updateEvent(event.id, { placeId: change.target.value === '' ? null : change.target.value })
          }
        >
          <option value="">(brak)</option>
          {options.map((option) => (
            <option key={option.id} value={option.id}>{`${option.name} ${option.icon}`}</option>
          ))}
        </select>
        <button
          type="button"
          className="dt-mini"
          disabled={options.length >= MAX_PLACES}
          onClick={() => newPlaceForEvent(event.id)}
        >
          + Nowe miejsce
        </button>
      </div>
    </div>
  );
}
