import type { LinkEndpoint } from './registryRecords';
import type { DocRef } from './activeDocumentStore';

/** The document a change happened in. */
export type ActivityDocRef = DocRef;

export interface RegistryRef {
  kind: 'person' | 'place' | 'event' | 'bts';
  id: string;
}

/** One line of the activity log, as stored. */
export type ActivityEntry = {
  at: number;
  label: string;
  /** A later entry with the same key merges into this one. */
  key?: string;
  /** The entry reports an addition; later edits of that thing may fold into it. */
  added?: boolean;
  /** Id of the record the entry is about. */
  subject?: string;
  doc?: ActivityDocRef;
  target?: LinkEndpoint;
  registry?: RegistryRef;
  caseId?: string;
};

/** What a describer returns: an entry without its time, plus merge hints that are never stored. */
export type ActivityInput = Omit<ActivityEntry, 'at'> & {
  weak?: boolean;
  foldInto?: string;
  addedLabel?: string;
};

export type NameResolver = (id: string) => string | undefined;

export interface ActivityNameResolvers {
  board: NameResolver;
  map: NameResolver;
  timeline: NameResolver;
  person: NameResolver;
  place: NameResolver;
  event: NameResolver;
}

export interface PlaceMapContext {
  mapId: string;
  mapName: string;
  caseId: string;
}
