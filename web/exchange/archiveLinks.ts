// Which links of an archive may be written, and whether they fit the per-case limit.
import { MAX_LINKS_PER_CASE } from '../model/limits';
import type { Board } from '../model/boardRecords';
import type { Link, LinkEndpoint, MapDocument, Place, Timeline } from '../model/registryRecords';
import { endpointKey, linkPairKey } from '../registry/links/endpointKey';

/** Endpoint identity → the case of its document. */
export type EndpointCaseMap = ReadonlyMap<string, string>;

const endpointIdentity = (type: LinkEndpoint['type'], docId: string, itemId: string): string =>
  endpointKey({ type, docId, itemId });

/** Every endpoint that exists among the records, with the case of its document. */
export function endpointCaseMap(
  boards: readonly Pick<Board, 'id' | 'caseId' | 'elements'>[],
  maps: readonly Pick<MapDocument, 'id' | 'caseId' | 'basemap' | 'shapes'>[],
  timelines: readonly Pick<Timeline, 'id' | 'caseId' | 'events'>[],
  places: readonly Pick<Place, 'id' | 'location'>[],
): Map<string, string> {
  const endpoints = new Map<string, string>();
  for (const board of boards) {
    for (const element of board.elements) endpoints.set(endpointIdentity('boardElement', board.id, element.id), board.caseId);
  }
  for (const map of maps) {
    for (const shape of map.shapes) endpoints.set(endpointIdentity('mapShape', map.id, shape.id), map.caseId);
    for (const place of places) {
      if (place.location?.basemap === map.basemap) {
        endpoints.set(endpointIdentity('mapShape', map.id, `place:${place.id}`), map.caseId);
      }
    }
  }
  for (const timeline of timelines) {
    for (const item of timeline.events) endpoints.set(endpointIdentity('timelineEvent', timeline.id, item.id), timeline.caseId);
  }
  return endpoints;
}

/**
 * The links whose two ends exist, lie in one case and differ, without a
 * second link between the same pair; each takes the case of its ends.
 */
export function validArchiveLinks<L extends Link>(links: readonly L[], endpoints: EndpointCaseMap): L[] {
  const kept: L[] = [];
  const pairs = new Set<string>();
  for (const link of links) {
    const a = endpointKey(link.a);
    const b = endpointKey(link.b);
    const caseA = endpoints.get(a);
    const caseB = endpoints.get(b);
    if (caseA === undefined || caseA !== caseB || a === b) continue;
    const pair = linkPairKey(link.a, link.b);
    if (pairs.has(pair)) continue;
    pairs.add(pair);
    kept.push({ ...link, caseId: caseA });
  }
  return kept;
}

/** Whether adding the links to the given counts per case passes the limit for any case. */
export function linksOverCaseLimit(
  links: readonly Pick<Link, 'caseId'>[],
  existing: ReadonlyMap<string, number> = new Map(),
): boolean {
  const counts = new Map(existing);
  for (const { caseId } of links) {
    const count = (counts.get(caseId) ?? 0) + 1;
    if (count > MAX_LINKS_PER_CASE) return true;
    counts.set(caseId, count);
  }
  return [...counts.values()].some((count) => count > MAX_LINKS_PER_CASE);
}
