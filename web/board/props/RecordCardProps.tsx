// The look of the record cards and of a sub-board's card: how a person or a
// place card is displayed, and the buttons that open what the card stands for.
import { caseBoard } from '../../model/boardTree';
import { useElementPatch } from '../livePatch';
import { MISSING_BOARD_TEXT } from '../../cards/boardLinkText';
import type {
  BoardLinkElement,
  EventCardElement,
  PersonCardDisplay,
  PersonCardElement,
  PlaceCardDisplay,
  PlaceCardElement,
} from '../../model/boardRecords';
import { PERSON_CARD_SIZES, PLACE_CARD_SIZES } from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { useCaseEvents } from '../../registry/caseEventsStore';
import { ADD_TO_TIMELINE_LABEL, AddToTimelineButton, SET_DATE_FIRST } from '../../events/AddToTimelineButton';
import { usePersons } from '../../registry/personsStore';
import { usePlaces } from '../../registry/placesStore';
import { openEventEditor, openPersonDialog, openPlaceDialog } from '../../registry/recordDialogStores';
import { useActiveBoard } from './panelHooks';
import { PlaceCardMediaProps } from './PlaceCardMediaProps';

export const PERSON_DISPLAY_LABELS: Readonly<Record<PersonCardDisplay, string>> = Object.freeze({
  photo: 'Zdjęcie',
  basic: 'Podstawowe',
  full: 'Pełne',
});

export const PLACE_DISPLAY_LABELS: Readonly<Record<PlaceCardDisplay, string>> = Object.freeze({
  photo: 'Zdjęcie',
  basic: 'Podstawowe',
});

interface DisplaySelectProps<D extends string> {
  value: D;
  labels: Readonly<Record<D, string>>;
  onChange: (display: D) => void;
}

function DisplaySelect<D extends string>({ value, labels, onChange }: DisplaySelectProps<D>) {
  return (
    <label>
      Wyświetlanie
      <select value={value} onChange={(event) => onChange(event.target.value as D)}>
        {(Object.keys(labels) as D[]).map((display) => (
          <option key={display} value={display}>
            {labels[display]}
          </option>
        ))}
      </select>
    </label>
  );
}

function OpenButton({ label, onOpen }: { label: string; onOpen: (() => void) | null }) {
  return (
    <div className="props-actions">
      <button type="button" disabled={onOpen === null} onClick={onOpen ?? undefined}>
        {label}
      </button>
    </div>
  );
}

export function BoardLinkProps({ element }: { element: BoardLinkElement }) {
  const board = useActiveBoard();
  const linked = useWorkspace((state) =>
    board ? caseBoard(state.boards, element.boardId, board.caseId) : undefined,
  );
  return (
    <>
      <p className="props-title">{linked ? linked.name : MISSING_BOARD_TEXT}</p>
      <OpenButton label="Otwórz" onOpen={linked ? () => workspaceStore.getState().openBoard(linked.id) : null} />
    </>
  );
}

/** A new display brings the card back to that display's size. */
export function PersonCardProps({ element }: { element: PersonCardElement }) {
  const live = useElementPatch(element.id);
  const exists = usePersons((state) => getOwn(state.persons, element.personId) !== undefined);
  return (
    <>
      <DisplaySelect
        value={element.display}
        labels={PERSON_DISPLAY_LABELS}
        onChange={(display) => live.patch({ display, ...PERSON_CARD_SIZES[display] })}
      />
      <OpenButton label="Otwórz kartotekę" onOpen={exists ? () => openPersonDialog(element.personId) : null} />
    </>
  );
}

export function PlaceCardProps({ element }: { element: PlaceCardElement }) {
  const live = useElementPatch(element.id);
  const exists = usePlaces((state) => getOwn(state.places, element.placeId) !== undefined);
  return (
    <>
      <DisplaySelect
        value={element.display}
        labels={PLACE_DISPLAY_LABELS}
        onChange={(display) => live.patch({ display, ...PLACE_CARD_SIZES[display] })}
      />
      <PlaceCardMediaProps element={element} />
      <OpenButton label="Otwórz miejsce" onOpen={exists ? () => openPlaceDialog(element.placeId) : null} />
    </>
  );
}

export function EventCardProps({ element }: { element: EventCardElement }) {
  const event = useCaseEvents((state) => getOwn(state.events, element.eventId));
  return (
    <>
      <OpenButton label="Otwórz wydarzenie" onOpen={event ? () => openEventEditor(element.eventId) : null} />
      <div className="props-actions">
        {event ? (
          <AddToTimelineButton event={event} />
        ) : (
          <button type="button" aria-haspopup="menu" title={SET_DATE_FIRST} disabled>
            {ADD_TO_TIMELINE_LABEL}
          </button>
        )}
      </div>
    </>
  );
}
