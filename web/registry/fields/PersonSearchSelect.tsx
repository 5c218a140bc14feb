// A search box over the card index and the list of the persons it finds: the
// first half of a row that does something with the chosen person.
import { useState } from 'react';

export interface PersonChoice {
  id: string;
  name: string;
}

export interface PersonSearch {
  query: string;
  setQuery(query: string): void;
  candidates: readonly PersonChoice[];
  /** The chosen person while listed, else the first one listed; '' when none is. */
  selected: string;
  choose(personId: string): void;
}

/** The query typed and the person chosen among `candidatesOf(query)`. */
export function usePersonSearch(candidatesOf: (query: string) => readonly PersonChoice[]): PersonSearch {
  const [query, setQuery] = useState('');
  const [chosen, choose] = useState('');
  const candidates = candidatesOf(query);
  const selected = candidates.some((candidate) => candidate.id === chosen) ? chosen : (candidates[0]?.id ?? '');
  return { query, setQuery, candidates, selected, choose };
}

export interface PersonSearchSelectProps {
  search: PersonSearch;
  searchLabel: string;
  selectLabel: string;
}

export function PersonSearchSelect({ search, searchLabel, selectLabel }: PersonSearchSelectProps) {
  return (
    <>
      <input
        type="search"
        placeholder="Szukaj osoby…"
        aria-label={searchLabel}
        value={search.query}
        onChange={(event) => search.setQuery(event.target.value)}
      />
      <select aria-label={selectLabel} value={search.selected} onChange={(event) => search.choose(event.target.value)}>
        {search.candidates.map((candidate) => (
          <option key={candidate.id} value={candidate.id}>
            {candidate.name}
          </option>
        ))}
      </select>
    </>
  );
}
