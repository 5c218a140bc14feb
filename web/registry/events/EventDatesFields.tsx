// "Kiedy" and "Do" of an event, with the two messages of refused or dropped
// ends; the messages live as long as the form.
import { useState } from 'react';
import type { CaseEvent } from '../../model/registryRecords';
import { caseEventsStore } from '../caseEventsStore';
import { DateTimePicker } from '../dateFields/DateTimePicker';
import { endRefusal, startChangeMessage } from './eventDates';

export function EventDatesFields({ event }: { event: CaseEvent }) {
  const [startMessage, setStartMessage] = useState<string | null>(null);
  const [endMessage, setEndMessage] = useState<string | null>(null);
  const update = caseEventsStore.getState().updateEvent;

  const changeStart = (start: number | null) => {
    setStartMessage(startChangeMessage(event.end, start));
    setEndMessage(null);
    update(event.id, { start });
  };

  const changeEnd = (end: number | null) => {
    setStartMessage(null);
    const refusal = endRefusal(event.start, end);
    setEndMessage(refusal);
    if (refusal === null) update(event.id, { end });
  };

  return (
    <>
      <DateTimePicker label="Kiedy" value={event.start} onChange={changeStart} clearable />
      {startMessage !== null && (
        <span className="field-error" role="status">
          {startMessage}
        </span>
      )}
      {event.start !== null && (
        <DateTimePicker
          label="Do"
          value={event.end}
          reference={event.start}
          onChange={changeEnd}
          clearable
          error={endMessage ?? undefined}
        />
      )}
    </>
  );
}
