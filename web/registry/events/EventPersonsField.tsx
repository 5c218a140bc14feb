// "Osoby" of an event: its persons in stored order, each removable, a choice
// of the other persons, and a new person made for the event.
import { useMemo } from 'react';
import { MAX_PERSONS_PER_EVENT } from '../../model/limits';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type { CaseEvent } from '../../model/registryRecords';
import { caseEventsStore } from '../caseEventsStore';
import { personsStore, usePersons } from '../personsStore';
import { openPersonDialog } from '../recordDialogStores';

const collator = new Intl.Collator('pl');
const MISSING_PERSON = 'Brak osoby';

function setPersons(eventId: string, change: (ids: string[]) => string[]): void {
  const event = getOwn(caseEventsStore.getState().events, eventId);
  if (event) caseEventsStore.getState().updateEvent(eventId, { personIds: change(event.personIds) });
}

/** Makes a person, adds it to the event and opens it as a fresh record whose cancel takes it out again. */
export function newPersonForEvent(eventId: string): void {
  const personId = personsStore.getState().createPerson();
  setPersons(eventId, (ids) => [...ids, personId]);
  openPersonDialog(personId, { onCancel: () => setPersons(eventId, (ids) => ids.filter((id) => id !== personId)) });
}

export function EventPersonsField({ event }: { event: CaseEvent }) {
  const persons = usePersons((s) => s.persons);
  const others = useMemo(() => {
    const inEvent = new Set(event.personIds);
    return Object.values(persons)
      .filter((person) => !inEvent.has(person.id))
      .map((person) => ({ id: person.id, name: personDisplayName(person) }))
      .sort((a, b) => collator.compare(a.name, b.name));
  }, [persons, event.personIds]);
  const full = event.personIds.length >= MAX_PERSONS_PER_EVENT;

  return (
    <div className="ev-field">
      <span className="field-head">Osoby</span>
      {event.personIds.length > 0 && (
        <ul className="ev-persons" aria-label="Osoby wydarzenia">
          {event.personIds.map((personId) => {
            const person = getOwn(persons, personId);
            const name = person ? personDisplayName(person) : MISSING_PERSON;
            return (
              <li key={personId}>
                <span>{name}</span>
                <button
                  type="button"
                  aria-label={`Usuń osobę ${name}`}
                  title="Usuń z wydarzenia"
                  onClick={() => setPersons(event.id, (ids) => ids.filter((id) => id !== personId))}
                >
                  ×
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="ev-row">
        <select
          className="ev-select"
          aria-label="Dodaj osobę"
          value=""
          disabled={full || others.length === 0}
          onChange={(change) => {
            const personId = change.target.value;
            if (personId !== '') setPersons(event.id, (ids) => [...ids, personId]);
          }}
        >
          <option value="">Dodaj osobę…</option>
          {others.map((option) => (
            <option key={option.id} value={option.id}>
              {option.name}
            </option>
          ))}
        </select>
        <button type="button" className="dt-mini" disabled={full} onClick={() => newPersonForEvent(event.id)}>
          + Nowa osoba
        </button>
      </div>
    </div>
  );
}
