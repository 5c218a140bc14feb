// How the describers learn the current display names of documents and records.
// Each store's install registers a lookup for its own kind.
import type { ActivityNameResolvers, NameResolver } from './activityTypes';
import { createSlotFamily } from './slot';

type Kind = keyof ActivityNameResolvers;

const lookups = createSlotFamily<Kind, NameResolver>('setActivityNameResolver', [
  'board',
  'map',
  'timeline',
  'person',
  'place',
  'event',
]);

function resolverOf(kind: Kind): NameResolver {
  return (id) => lookups[kind].get()?.(id);
}

/** Current names by id: a board's, map's and timeline's name, a person's and place's display name, an event's title. */
export const activityNameResolvers: ActivityNameResolvers = {
  board: resolverOf('board'),
  map: resolverOf('map'),
  timeline: resolverOf('timeline'),
  person: resolverOf('person'),
  place: resolverOf('place'),
  event: resolverOf('event'),
};

/** Registers the lookup of one kind; returns its removal. */
export function setActivityNameResolver(kind: Kind, lookup: NameResolver): () => void {
  return lookups[kind].fill(lookup);
}
