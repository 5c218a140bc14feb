// A chronicle card's title, whether timelines join in, its filter of events
// by person, place and time, and its export.
import { useMemo, useState } from 'react';
import { useElementPatch } from '../livePatch';
import { CardTitleField } from './CardTitleField';
import type { ChronicleCardElement, ChronicleFilter } from '../../model/boardRecords';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { caseEventsOf } from '../../registry/caseEvents';
import { useCaseEvents } from '../../registry/caseEventsStore';
import { DateTimePicker } from '../../registry/dateFields/DateTimePicker';
import { usePersons } from '../../registry/personsStore';
import { usePlaces } from '../../registry/placesStore';
import { placeDisplayName, placeIcon } from '../../model/placeVocabulary';
import { openChronicleExport } from '../../timelines/openChronicleExport';
import {
  FILTER_ORDER_MESSAGE,
  filterPersons,
  filterPlaces,
  isFilterRangeReversed,
  withFilterKey,
} from './chronicleFilterChoices';

type TimeKey = 'from' | 'to';

export function ChronicleProps({ element }: { element: ChronicleCardElement }) {
  const live = useElementPatch(element.id);
  const caseId = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.caseId);
  const allEvents = useCaseEvents((s) => s.events);
  const persons = usePersons((s) => s.persons);
  const places = usePlaces((s) => s.places);
  // The field whose change was refused, showing the message under it.
  const [refused, setRefused] = useState<TimeKey | null>(null);
  const { filter } = element;
  const events = useMemo(() => caseEventsOf(allEvents, caseId), [allEvents, caseId]);
  const personChoices = filterPersons(events, persons, filter.personId);
  const placeChoices = filterPlaces(events, places, filter.placeId);

  const writeFilter = (next: ChronicleFilter) => live.patch({ filter: next });

  const setTime = (key: TimeKey, time: number | null) => {
    const next = withFilterKey(filter, key, time ?? undefined);
    if (isFilterRangeReversed(next)) {
      setRefused(key);
      return;
    }
    setRefused(null);
    writeFilter(next);
  };

  const shownPerson = personChoices.some((p) => p.id === filter.personId) ? filter.personId : '';
  const shownPlace = placeChoices.some((p) => p.id === filter.placeId) ? filter.placeId : '';

  return (
    <>
      <CardTitleField title={element.title} live={live} />
      <label className="map-check">
        <input
          type="checkbox"
          checked={element.includeTimelines}
          onChange={(event) => live.patch({ includeTimelines: event.target.checked })}
        />{' '}
        Także oś czasu
      </label>
      <label>
        Osoba
        <select
          aria-label="Filtr: osoba"
          value={shownPerson}
          onChange={(event) => writeFilter(withFilterKey(filter, 'personId', event.target.value))}
        >
          <option value="">Wszystkie</option>
          {personChoices.map((person) => (
            <option key={person.id} value={person.id}>
              {personDisplayName(person)}
            </option>
          ))}
        </select>
      </label>
      <label>
        Miejsce
        <select
          aria-label="Filtr: miejsce"
          value={shownPlace}
          onChange={(event) => writeFilter(withFilterKey(filter, 'placeId', event.target.value))}
        >
          <option value="">Wszystkie</option>
          {placeChoices.map((place) => (
            <option key={place.id} value={place.id}>
              {`${placeIcon(place)} ${placeDisplayName(place)}`}
            </option>
          ))}
        </select>
      </label>
      <DateTimePicker
        label="Od"
        clearable
        value={filter.from ?? null}
        onChange={(time) => setTime('from', time)}
        error={refused === 'from' ? FILTER_ORDER_MESSAGE : undefined}
      />
      <DateTimePicker
        label="Do"
        clearable
        value={filter.to ?? null}
        reference={filter.from ?? null}
        onChange={(time) => setTime('to', time)}
        error={refused === 'to' ? FILTER_ORDER_MESSAGE : undefined}
      />
      <button
        type="button"
        disabled={!caseId}
        onClick={() => {
          if (caseId) openChronicleExport({ caseId, title: element.title, filter, includeTimelines: element.includeTimelines });
        }}
      >
        Eksportuj kronikę…
      </button>
    </>
  );
}
