// Asks whether a new thread to a place should replace the place an event
// already has. Mounted once inside the confirmation provider; draws nothing.
import { useEffect } from 'react';
import { getOwn } from '../model/recordHelpers';
import { caseEventsStore } from '../registry/caseEventsStore';
import { placesStore } from '../registry/placesStore';
import { placeDisplayName } from '../model/placeVocabulary';
import { useConfirm } from '../ui/ConfirmProvider';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import { setEventPlace } from './applyThreadEffect';
import { threadPromptStore, useThreadPrompt } from './threadPromptStore';

export function EventPlaceSwapPrompt(): null {
  const swap = useThreadPrompt((s) => s.swap);
  const confirm = useConfirm();
  useEffect(() => {
    if (swap === null) return;
    threadPromptStore.setState({ swap: null });
    const event = getOwn(caseEventsStore.getState().events, swap.eventId);
    const places = placesStore.getState().places;
    const newPlace = getOwn(places, swap.placeId);
    if (!event || !newPlace) return;
    const oldPlace = getOwn(places, event.placeId);
    const question =
      `Wydarzenie „${eventDisplayTitle(event)}” ma już miejsce „${oldPlace ? placeDisplayName(oldPlace) : ''}”. ` +
      `Zastąpić je miejscem „${placeDisplayName(newPlace)}”?`;
    void confirm(question, { ok: 'Zastąp', cancel: 'Zostaw' }).then((isReplaced) => {
      if (isReplaced) setEventPlace(swap.eventId, swap.placeId);
    });
  }, [swap, confirm]);
  return null;
}
