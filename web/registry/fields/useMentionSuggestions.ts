// The suggestion rows of the current trigger, following the persons and places stores.
import { useMemo } from 'react';
import type { MentionTrigger } from '../mentions/mentionGrammar';
import { usePersons } from '../personsStore';
import { usePlaces } from '../placesStore';
import { mentionSuggestionRows, type MentionSuggestion } from './mentionSuggestionRows';

export function useMentionSuggestions(trigger: MentionTrigger | null): MentionSuggestion[] {
  const persons = usePersons((state) => state.persons);
  const places = usePlaces((state) => state.places);
  const char = trigger?.trigger ?? null;
  const query = trigger?.query ?? '';
  return useMemo(
    () => mentionSuggestionRows(char === null ? null : { trigger: char, start: 0, query }, persons, places),
    [char, query, persons, places],
  );
}
