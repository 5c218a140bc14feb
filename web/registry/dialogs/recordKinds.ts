// The three kinds of record a record dialog edits: where each lives, how it
// is named, deleted and asked about, and which dialog store shows it.
import type { StoreApi } from 'zustand/vanilla';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import { eventDisplayTitle } from '../eventDisplayTitle';
import { caseEventsStore } from '../caseEventsStore';
import { personsStore } from '../personsStore';
import { placeDisplayName } from '../../model/placeVocabulary';
import { placesStore } from '../placesStore';
import {
  closeEventEditor,
  closePersonDialog,
  closePlaceDialog,
  eventEditorStore,
  personDialogStore,
  placeDialogStore,
  type EditorOpenState,
} from '../recordDialogStores';

export type RecordKind = 'person' | 'place' | 'event';

/** What the dialogs need of a record: both times tell whether a fresh one was touched. */
export interface DialogRecord {
  id: string;
  createdAt: number;
  updatedAt: number;
}

export interface RecordKindInfo {
  /** The dialog's accessible name and heading. */
  title: string;
  /** The class of the dialog box besides `modal`. */
  className: string;
  dialog: StoreApi<EditorOpenState>;
  close(): void;
  find(id: string): DialogRecord | undefined;
  remove(id: string): void;
  /** Asked before a fresh record with typed data is discarded. */
  discardQuestion: string;
  /** Asked before an existing record is deleted; null once it is gone. */
  deleteQuestion(id: string): string | null;
  deleteLabel: string;
}

export const RECORD_KINDS: Readonly<Record<RecordKind, RecordKindInfo>> = Object.freeze({
  person: {
    title: 'Kartoteka',
    className: 'person-editor',
    dialog: personDialogStore,
    close: closePersonDialog,
    find: (id) => getOwn(personsStore.getState().persons, id),
    remove: (id) => personsStore.getState().deletePerson(id),
    discardQuestion: 'Odrzucić nową osobę i wpisane dane?',
    deleteQuestion: (id) => {
      const person = getOwn(personsStore.getState().persons, id);
      return person
        ? `Usunąć osobę „${personDisplayName(person)}”? Karty na tablicach pokażą „Brak osoby”.`
        : null;
    },
    deleteLabel: 'Usuń osobę',
  },
  place: {
    title: 'Miejsce',
    className: 'place-editor',
    dialog: placeDialogStore,
    close: closePlaceDialog,
    find: (id) => getOwn(placesStore.getState().places, id),
    remove: (id) => placesStore.getState().deletePlace(id),
    discardQuestion: 'Odrzucić nowe miejsce i wpisane dane?',
    deleteQuestion: (id) => {
      const place = getOwn(placesStore.getState().places, id);
      return place ? `Usunąć miejsce „${placeDisplayName(place)}”? Odnośniki ! przestaną być linkami.` : null;
    },
    deleteLabel: 'Usuń miejsce',
  },
  event: {
    title: 'Wydarzenie',
    className: 'event-editor',
    dialog: eventEditorStore,
    close: closeEventEditor,
    find: (id) => getOwn(caseEventsStore.getState().events, id),
    remove: (id) => caseEventsStore.getState().deleteEvent(id),
    discardQuestion: 'Odrzucić nowe wydarzenie i wpisane dane?',
    deleteQuestion: (id) => {
      const event = getOwn(caseEventsStore.getState().events, id);
      return event
        ? `Usunąć wydarzenie „${eventDisplayTitle(event)}”? Jego karty na tablicach pokażą „Brak wydarzenia”.`
        : null;
    },
    deleteLabel: 'Usuń wydarzenie',
  },
});
