// Whether an element shows a row of mention chips, following the registry.
import { usePersons } from '../registry/personsStore';
import { usePlaces } from '../registry/placesStore';
import { anyExists, type MentionRefs } from './mentionChips';

export function useHasMentionChips(refs: MentionRefs, allowed: boolean): boolean {
  const person = usePersons((s) => allowed && anyExists(refs.mentions, s.persons));
  const place = usePlaces((s) => allowed && anyExists(refs.places, s.places));
  return person || place;
}
