// How an item of a board, a map or a timeline is addressed across documents.
import type { Link, LinkEndpoint } from '../../model/registryRecords';

/** <type>:<docId>:<itemId>: the identity used by every set, list key and focus state. */
export function endpointKey(endpoint: LinkEndpoint): string {
  return `${endpoint.type}:${endpoint.docId}:${endpoint.itemId}`;
}

export function sameEndpoint(a: LinkEndpoint, b: LinkEndpoint): boolean {
  return a.type === b.type && a.docId === b.docId && a.itemId === b.itemId;
}

/** The same text for (a, b) and (b, a). */
export function linkPairKey(a: LinkEndpoint, b: LinkEndpoint): string {
  const first = endpointKey(a);
  const second = endpointKey(b);
  return first <= second ? `${first}|${second}` : `${second}|${first}`;
}

/** The links whose two ends both satisfy the predicate. */
export function filterLinksByEndpoints(
  links: readonly Link[],
  predicate: (endpoint: LinkEndpoint) => boolean,
): Link[] {
  return links.filter((link) => predicate(link.a) && predicate(link.b));
}
