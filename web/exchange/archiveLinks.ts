// Which links of an archive may be written, and whether they fit the per-case limit.
import { MAX_LINKS_PER_CASE } from '../model/limits';
import type { Board } from '../model/boardRecords';
import type { Link, LinkEndpoint, MapDocument, Place, Timeline } from '../model/registryRecords';
import { endpointKey, linkPairKey } from '../registry/links/endpointKey';

/** Which endpoints exist, and the case of each one's document. */
export interface EndpointCaseMap {
  /** The case of the endpoint's document; undefined when no such endpoint exists. */
  caseOf(endpoint: LinkEndpoint): string | undefined;
}

const PLACE_ITEM = 'place:';

const endpointIdentity = (type: LinkEndpoint['type'], docId: string, itemId: string): string =>
  endpointKey({ type, docId, itemId });

/**
 * Every endpoint that exists among the records, with the case of its
 * document. A place item of a map is looked up when asked for, so that the
 * map and the place are not paired ahead for every map and every place.
 */
export function endpointCaseMap(
  boards: readonly Pick<Board, 'id' | 'caseId' | 'elements'>[],
  maps: readonly Pick<MapDocument, 'id' | 'caseId' | 'basemap' | 'shapes'>[],
  timelines: readonly Pick<Timeline, 'id' | 'caseId' | 'events'>[],
  places: readonly Pick<Place, 'id' | 'location'>[],
): EndpointCaseMap {
  const items = new Map<string, string>();
  for (const board of boards) {
    for (const element of board.elements) items.set(endpointIdentity('boardElement', board.id, element.id), board.caseId);
  }
  /** Map id → the case of each map of that id, by basemap. */
  const mapCases = new Map<string, Map<string, string>>();
  for (const map of maps) {
    for (const shape of map.shapes) items.set(endpointIdentity('mapShape', map.id, shape.id), map.caseId);
    const byBasemap = mapCases.get(map.id) ?? new Map<string, string>();
    byBasemap.set(map.basemap, map.caseId);
    mapCases.set(map.id, byBasemap);
  }
  for (const timeline of timelines) {
    for (const item of timeline.events) items.set(endpointIdentity('timelineEvent', timeline.id, item.id), timeline.caseId);
  }
  /** Place id → the basemaps its places lie on. */
  const placeBasemaps = new Map<string, Set<string>>();
  for (const place of places) {
    if (place.location === null || place.location === undefined) continue;
    const basemaps = placeBasemaps.get(place.id) ?? new Set<string>();
    basemaps.add(place.location.basemap);
    placeBasemaps.set(place.id, basemaps);
  }
  const placeItemCase = (endpoint: LinkEndpoint): string | undefined => {
    if (endpoint.type !== 'mapShape' || !endpoint.itemId.startsWith(PLACE_ITEM)) return undefined;
    const basemaps = placeBasemaps.get(endpoint.itemId.slice(PLACE_ITEM.length));
    const byBasemap = mapCases.get(endpoint.docId);
    if (basemaps === undefined || byBasemap === undefined) return undefined;
    let found: string | undefined;
    for (const [basemap, caseId] of byBasemap) if (basemaps.has(basemap)) found = caseId;
    return found;
  };
  return {
    caseOf: (endpoint) => placeItemCase(endpoint) ?? items.get(endpointKey(endpoint)),
  };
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
    const caseA = endpoints.caseOf(link.a);
    const caseB = endpoints.caseOf(link.b);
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
