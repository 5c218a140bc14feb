// How the describers learn the current display names of documents and records.
// Each store registers a lookup for its own kind when it is created.
import type { ActivityNameResolvers, NameResolver } from './activityTypes';

const lookups: Partial<Record<keyof ActivityNameResolvers, NameResolver>> = {};

function resolverOf(kind: keyof ActivityNameResolvers): NameResolver {
  return (id) => lookups[kind]?.(id);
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
export function setActivityNameResolver(kind: keyof ActivityNameResolvers, lookup: NameResolver): () => void {
  lookups[kind] = lookup;
  return () => {
    if (lookups[kind] === lookup) delete lookups[kind];
  };
}
