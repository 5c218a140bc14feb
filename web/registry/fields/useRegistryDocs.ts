// The boards, maps, timelines, persons and places as one object, the same
// object as long as none of the five record maps changes, so that what is
// cached by its identity (relations of a case, labels) stays valid.
import { useSyncExternalStore } from 'react';
import { workspaceStore } from '../../model/workspaceStore';
import type { EndpointDocs } from '../links/endpointLabels';
import { followDocStores } from '../../model/docStores';
import { currentEndpointDocs } from '../links/linksStore';
import { personsStore } from '../personsStore';
import { placesStore } from '../placesStore';

export type RegistryDocs = Required<Pick<EndpointDocs, 'boards' | 'maps' | 'timelines' | 'persons' | 'places'>>;

const PARTS = ['boards', 'maps', 'timelines', 'persons', 'places'] as const;

let last: RegistryDocs | null = null;

/** The current five maps, in the object handed out before when none of them changed. */
export function currentRegistryDocs(): RegistryDocs {
  const docs = currentEndpointDocs();
  const next: RegistryDocs = {
    boards: docs.boards,
    maps: docs.maps,
    timelines: docs.timelines,
    persons: docs.persons ?? personsStore.getState().persons,
    places: docs.places ?? placesStore.getState().places,
  };
  const previous = last;
  if (previous !== null && PARTS.every((part) => previous[part] === next[part])) return previous;
  last = next;
  return next;
}

function subscribeRegistryDocs(listener: () => void): () => void {
  const unsubscribers = [
    workspaceStore.subscribe(listener),
    personsStore.subscribe(listener),
    placesStore.subscribe(listener),
    followDocStores(['maps', 'timelines'], listener),
  ];
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}

export function useRegistryDocs(): RegistryDocs {
  return useSyncExternalStore(subscribeRegistryDocs, currentRegistryDocs);
}
