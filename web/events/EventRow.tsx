// One case event in the events drawer: its start, its title that opens it,
// where and with whom, and the actions; the row drags as the event.
import type { CaseEvent, Person, Place } from '../model/registryRecords';
import { personDisplayName } from '../model/recordHelpers';
import { DND_EVENT, startLibraryDrag } from '../ui/dragTypes';
import { insertLibraryEvent } from '../registry/libraryInsert';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import { formatWhen } from '../registry/formatWhen';
import { placeDisplayName, placeIcon } from '../model/placeVocabulary';
import { openEventEditor } from '../registry/recordDialogStores';
import { boardViewCenter } from '../registry/boardViewCenter';
import { AddToTimelineButton } from './AddToTimelineButton';

export interface EventRowProps {
  event: CaseEvent;
  /** The event's place, when it exists. */
  place?: Place;
  /** The event's existing persons. */
  persons: readonly Person[];
  canInsert: boolean;
}

function insertAtViewCenter(eventId: string): void {
  const point = boardViewCenter();
  if (point) insertLibraryEvent(eventId, point);
}

export function EventRow({ event, place, persons, canInsert }: EventRowProps) {
  const title = eventDisplayTitle(event);
  const names = persons.map(personDisplayName).join(', ');
  return (
    <li
      className="lib-event"
      draggable
      onDragStart={(drag) => {
        startLibraryDrag(drag.dataTransfer, DND_EVENT, event.id);
      }}
    >
      <span className="lib-event-when">{formatWhen(event.start, null)}</span>
      <div className="lib-event-text">
        <button type="button" className="lib-event-title" onClick={() => openEventEditor(event.id)}>
          {title}
        </button>
        {place && <small title={placeDisplayName(place)}>{`${placeIcon(place)} ${placeDisplayName(place)}`}</small>}
        {names !== '' && <small title={names}>{names}</small>}
      </div>
      <AddToTimelineButton event={event} icon />
      <button
        type="button"
        className="lib-event-insert"
        aria-label={`Wstaw wydarzenie ${title}`}
        disabled={!canInsert}
        onClick={() => insertAtViewCenter(event.id)}
      >
        Wstaw
      </button>
    </li>
  );
}
