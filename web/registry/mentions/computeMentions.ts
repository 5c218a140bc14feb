// The mention lists an item keeps beside its texts: recomputed from the texts
// whenever they are stored, remembering the ids picked or stored before so
// that a name borne by several records keeps pointing at the chosen one.
import type { Person, Place } from '../../model/registryRecords';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';
import type { MentionKind } from './mentionGrammar';
import { personMentions, placeMentions } from './mentionMatching';

/** The record a taken suggestion stands for. */
export interface MentionPick {
  kind: MentionKind;
  id: string;
}

export interface MentionLists {
  mentions: string[];
  places: string[];
}

export interface MentionRegistry {
  persons: Readonly<Record<string, Person>>;
  places: Readonly<Record<string, Place>>;
}

function currentRegistry(): MentionRegistry {
  return { persons: personsStore.getState().persons, places: placesStore.getState().places };
}

function pickedIds(picks: readonly MentionPick[], kind: MentionKind): string[] {
  return picks.filter((pick) => pick.kind === kind).map((pick) => pick.id);
}

/** The person and place mentions of the texts, the item's stored lists and the picks counted first. */
export function computeMentions(
  texts: readonly string[],
  previous?: { mentions?: readonly string[]; places?: readonly string[] },
  picks: readonly MentionPick[] = [],
  registry: MentionRegistry = currentRegistry(),
): MentionLists {
  return {
    mentions: personMentions(
      texts,
      [...(previous?.mentions ?? []), ...pickedIds(picks, 'person')],
      registry.persons,
    ),
    places: placeMentions(texts, [...(previous?.places ?? []), ...pickedIds(picks, 'place')], registry.places),
  };
}

/** computeMentions over an item's own text and its note, with at most one pick. */
export function computeTextMentions(
  text: string,
  note: string,
  previous?: { mentions?: readonly string[]; places?: readonly string[] },
  pick?: MentionPick | null,
  registry?: MentionRegistry,
): MentionLists {
  return computeMentions([text, note], previous, pick ? [pick] : [], registry);
}

function sameList(a: readonly string[], b: readonly string[] | undefined): boolean {
  const other = b ?? [];
  return a.length === other.length && a.every((id, index) => id === other[index]);
}

/** Both lists equal id by id; an absent list on the second side counts as empty. */
export function sameMentions(
  a: MentionLists,
  b: { mentions?: readonly string[]; places?: readonly string[] },
): boolean {
  return sameList(a.mentions, b.mentions) && sameList(a.places, b.places);
}
