import type { ActivityNameResolvers } from './activityTypes';

/** Name resolvers that know no record: every text comes from the records themselves. */
export const noNames: ActivityNameResolvers = {
  board: () => undefined,
  map: () => undefined,
  timeline: () => undefined,
  person: () => undefined,
  place: () => undefined,
  event: () => undefined,
};
