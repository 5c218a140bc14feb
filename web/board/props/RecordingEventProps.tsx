// The case event of a recording card: linked, created from the recording or
// unlinked. Linking raises a card too low for its event badge in the same step.
import { useState } from 'react';
import { recordingCardHeight, type RecordingKind } from '../../cards/recordingLayout';
import type { Board, RecordingElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { caseEventsOf } from '../../registry/caseEvents';
import { useCaseEvents } from '../../registry/caseEventsStore';
import { createEventAndOpen } from '../../registry/createEventAndOpen';
import { DateTimePicker } from '../../registry/dateFields/DateTimePicker';
import { eventDisplayTitle } from '../../registry/eventDisplayTitle';
import { formatEventWhen } from '../../registry/formatWhen';
import { openEventEditor } from '../../registry/recordDialogStores';
import { useElementPatch } from '../livePatch';

export const LINKED_EVENT_GONE = 'Powiązane wydarzenie zostało usunięte.';

export interface RecordingEventPropsProps {
  element: RecordingElement;
  board: Board;
  kind: RecordingKind;
}

export function RecordingEventProps({ element, board, kind }: RecordingEventPropsProps) {
  const live = useElementPatch(element.id);
  const events = useCaseEvents((state) => state.events);
  const [creating, setCreating] = useState(false);
  const [start, setStart] = useState<number | null>(null);
  const caseId = board.caseId;

  const link = (eventId: string) => {
    const height = recordingCardHeight(element, { kind, hasEvent: true });
    live.patch({ eventId, ...(element.height < height ? { height } : {}) });
  };

  const linked = element.eventId === undefined ? undefined : getOwn(events, element.eventId);
  const isLinked = element.eventId !== undefined && (linked === undefined || linked.caseId === caseId);
  if (isLinked) {
    return (
      <>
        {linked ? (
          <>
            <p className="props-title">{eventDisplayTitle(linked)}</p>
            <p className="recording-meta">{formatEventWhen(linked)}</p>
          </>
        ) : (
          <p className="field-error">{LINKED_EVENT_GONE}</p>
        )}
        <div className="props-actions">
          {linked && (
            <button type="button" onClick={() => openEventEditor(linked.id, {})}>
              Otwórz wydarzenie
            </button>
          )}
          <button type="button" onClick={() => live.patch({ eventId: undefined })}>
            Odłącz
          </button>
        </div>
      </>
    );
  }

  if (creating) {
    const create = () => {
      if (start === null || !caseId) return;
      const id = createEventAndOpen(caseId, { title: element.title, start }, { open: false });
      if (id !== null) link(id);
      setCreating(false);
      setStart(null);
    };
    return (
      <>
        <DateTimePicker label="Data i godzina wydarzenia" value={start} onChange={setStart} />
        <div className="props-actions">
          <button type="button" className="primary" disabled={start === null || !caseId} onClick={create}>
            Utwórz
          </button>
          <button
            type="button"
            onClick={() => {
              setCreating(false);
              setStart(null);
            }}
          >
            Anuluj
          </button>
        </div>
      </>
    );
  }

  const offered = caseEventsOf(events, caseId);
  return (
    <>
      <label>
        Powiąż z wydarzeniem
        <select
          aria-label="Powiąż z wydarzeniem"
          value=""
          disabled={offered.length === 0}
          onChange={(event) => {
            if (event.target.value !== '') link(event.target.value);
          }}
        >
          <option value="">{offered.length === 0 ? 'Brak wydarzeń w quovrach' : 'Wybierz wydarzenie…'}</option>
          {offered.map((event) => (
            <option key={event.id} value={event.id}>
              {`${formatEventWhen(event)} — ${eventDisplayTitle(event)}`}
            </option>
          ))}
        </select>
      </label>
      <div className="props-actions">
        <button type="button" disabled={!caseId} onClick={() => setCreating(true)}>
          Utwórz wydarzenie z nagrania
        </button>
      </div>
    </>
  );
}
