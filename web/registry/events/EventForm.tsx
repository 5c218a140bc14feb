// The fields of one case event, shared by the event dialog and the
// properties panel. Every field writes to the store at once; edits of an
// event belong to no undo history.
import { MAX_NAME_LENGTH, MAX_TEXT_LENGTH } from '../../model/limits';
import type { CaseEvent } from '../../model/registryRecords';
import { caseEventsStore } from '../caseEventsStore';
import { ImagePickerField } from '../fields/ImagePickerField';
import { MentionTextArea } from '../fields/MentionTextArea';
import { EventDatesFields } from './EventDatesFields';
import { EventPersonsField } from './EventPersonsField';
import { EventPlaceField } from './EventPlaceField';

export interface EventFormProps {
  event: CaseEvent;
  /** Focus the title when mounted. */
  autoFocus?: boolean;
}

export function EventForm({ event, autoFocus = false }: EventFormProps) {
  const update = (patch: Partial<CaseEvent>) => caseEventsStore.getState().updateEvent(event.id, patch);
  return (
    <div className="ev-form">
      <label className="pe-field">
        Tytuł
        <input
          type="text"
          value={event.title}
          maxLength={MAX_NAME_LENGTH}
          placeholder="Wydarzenie"
          autoFocus={autoFocus}
          onChange={(change) => update({ title: change.target.value })}
        />
      </label>
      <EventDatesFields event={event} />
      <EventPlaceField event={event} />
      <EventPersonsField event={event} />
      <label className="pe-field">
        Opis
        <textarea
          rows={3}
          value={event.description}
          maxLength={MAX_TEXT_LENGTH}
          onChange={(change) => update({ description: change.target.value })}
        />
      </label>
      <label className="pe-field">
        Notatki
        <MentionTextArea
          rows={3}
          value={event.notes}
          maxLength={MAX_TEXT_LENGTH}
          onValueChange={(notes) => update({ notes })}
        />
      </label>
      <ImagePickerField
        imageId={event.photoImageId}
        onChange={(photoImageId) => update({ photoImageId })}
        caseId={event.caseId}
        alt="Zdjęcie wydarzenia"
      />
    </div>
  );
}
