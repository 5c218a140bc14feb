// The events drawer: the case events of the open document's case, searched
// and filtered by person and place, each openable, draggable and insertable
// on a board of that case.
import { useMemo, useState } from 'react';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import type { Person } from '../model/registryRecords';
import { useWorkspace } from '../model/workspaceStore';
import { caseEventsOf, useCaseEvents } from '../registry/caseEventsStore';
import { createEventAndOpen } from '../registry/createEventAndOpen';
import { usePersons } from '../registry/personsStore';
import { usePlaces } from '../registry/placesStore';
import { useOpenDocCase } from '../registry/useOpenDocCase';
import { filterEvents, personOptions, placeOptions, type EventFilter } from './eventFilters';
import { EventRow } from './EventRow';
import { openCaseChronicleExport } from '../timelines/openChronicleExport';

export const NO_DOCUMENT_TEXT = 'Otwórz tablicę, mapę lub oś quovr, aby zobaczyć ich wydarzenia.';
export const NO_EVENTS_TEXT = 'Brak wydarzeń w tych quovrach.';

export function EventsDrawer() {
  const caseId = useOpenDocCase();
  if (caseId === null) return <p className="pe-empty drawer-empty">{NO_DOCUMENT_TEXT}</p>;
  return <CaseEventsList key={caseId} caseId={caseId} />;
}

function CaseEventsList({ caseId }: { caseId: string }) {
  const allEvents = useCaseEvents((s) => s.events);
  const persons = usePersons((s) => s.persons);
  const places = usePlaces((s) => s.places);
  const canInsert = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.caseId === caseId);
  const [filter, setFilter] = useState<EventFilter>({ query: '', personId: '', placeId: '' });

  const events = useMemo(() => caseEventsOf(allEvents, caseId), [allEvents, caseId]);
  const personChoices = useMemo(() => personOptions(events, persons), [events, persons]);
  const placeChoices = useMemo(() => placeOptions(events, places), [events, places]);
  const listed = filterEvents(events, filter, persons, places);
  const full = events.length >= MAX_EVENTS_PER_CASE;
  const change = (patch: Partial<EventFilter>) => setFilter((current) => ({ ...current, ...patch }));

  return (
    <div className="library-panel events-drawer">
      <div className="lib-top">
        <input
          type="search"
          placeholder="Szukaj…"
          aria-label="Szukaj"
          value={filter.query}
          onChange={(input) => change({ query: input.target.value })}
        />
        <div className="lib-actions">
          <button
            type="button"
            disabled={full}
            title={full ? `Limit ${MAX_EVENTS_PER_CASE} wydarzeń w quovrach` : undefined}
            onClick={() => createEventAndOpen(caseId)}
          >
            + Nowe wydarzenie
          </button>
          <button
            type="button"
            disabled={events.length === 0}
            onClick={() => openCaseChronicleExport(caseId)}
          >
            Eksportuj kronikę…
          </button>
        </div>
        <div className="lib-filters">
          <span className="lib-count" role="status">{`Wyników: ${listed.length}`}</span>
          <select aria-label="Osoba" value={filter.personId} onChange={(choice) => change({ personId: choice.target.value })}>
            <option value="">Wszystkie osoby</option>
            {personChoices.map((option) => (
              <option key={option.id} value={option.id}>
                {option.text}
              </option>
            ))}
          </select>
          <select aria-label="Miejsce" value={filter.placeId} onChange={(choice) => change({ placeId: choice.target.value })}>
            <option value="">Wszystkie miejsca</option>
            {placeChoices.map((option) => (
              <option key={option.id} value={option.id}>
                {option.text}
              </option>
            ))}
          </select>
        </div>
      </div>
      <div className="lib-scroll">
        {events.length === 0 ? (
          <p className="pe-empty">{NO_EVENTS_TEXT}</p>
        ) : (
          <ul className="lib-list" aria-label="Wydarzenia">
            {listed.map((event) => (
              <EventRow
                key={event.id}
                event={event}
                place={getOwn(places, event.placeId)}
                persons={event.personIds.flatMap((id): Person[] => {
                  const person = getOwn(persons, id);
                  return person ? [person] : [];
                })}
                canInsert={canInsert}
              />
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}
