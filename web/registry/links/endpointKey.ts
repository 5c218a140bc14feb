// How an item of a board, a map or a timeline is addressed across documents.
import type { Link, LinkEndpoint } from '../../model/registryRecords';

/**
 * The identity used by every set, list key and focus state: the JSON of the
 * type and the two ids. Ids are free text (an archive or a hand-edited folder
 * file may hold any), so no separator could keep two endpoints apart.
 */
export function endpointKey(endpoint: LinkEndpoint): string {
  return JSON.stringify([endpoint.type, endpoint.docId, endpoint.itemId]);
}

export function sameEndpoint(a: LinkEndpoint, b: LinkEndpoint): boolean {
  return a.type === b.type && a.docId === b.docId && a.itemId === b.itemId;
}

/** The same text for (a, b) and (b, a), and another for every other pair. */
export function linkPairKey(a: LinkEndpoint, b: LinkEndpoint): string {
  const first = endpointKey(a);
  const second = endpointKey(b);
  return JSON.stringify(first <= second ? [first, second] : [second, first]);
}

/** The links whose two ends both satisfy the predicate. */
export function filterLinksByEndpoints(
  links: readonly Link[],
  predicate: (endpoint: LinkEndpoint) => boolean,
): Link[] {
  return links.filter((link) => predicate(link.a) && predicate(link.b));
}
