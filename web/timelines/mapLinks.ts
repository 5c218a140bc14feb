// What joins timeline items to map items (shapes and place pins), reduced
// to texts of sorted lines so that views follow them only when they change.
// The shapes of a map and the starts of a timeline's items are kept per
// record, so that records that did not change are not scanned again.
import { formatDateTime } from '../model/dateTime';
import { getOwn } from '../model/recordHelpers';
import type { LinkEndpoint, LinkEndpointType, MapDocument, Timeline } from '../model/registryRecords';
import { caseRelations, type RelationSources } from '../registry/links/relations';

export type MapLinkSide = 'timeline' | 'map';

const OWN_TYPE: Readonly<Record<MapLinkSide, LinkEndpointType>> = { timeline: 'timelineEvent', map: 'mapShape' };
const OTHER_TYPE: Readonly<Record<MapLinkSide, LinkEndpointType>> = { timeline: 'mapShape', map: 'timelineEvent' };

export interface MapLinkPair {
  ownItemId: string;
  otherDocId: string;
  otherItemId: string;
}

function caseOf(side: MapLinkSide, docId: string, sources: RelationSources): string | undefined {
  return side === 'timeline' ? getOwn(sources.timelines, docId)?.caseId : getOwn(sources.maps, docId)?.caseId;
}

/**
 * One line per relation joining an item of the document to an item of the
 * other kind, whichever end is which: own item, other document, other item,
 * sorted. Ids are free text (an imported one may hold a tab or a line break),
 * so each line holds them as a JSON array. Empty for a document that does
 * not exist.
 */
export function itemMapPairs(side: MapLinkSide, docId: string, sources: RelationSources): string {
  const caseId = caseOf(side, docId, sources);
  if (caseId === undefined) return '';
  const isOwn = (end: LinkEndpoint) => end.type === OWN_TYPE[side] && end.docId === docId;
  const isOther = (end: LinkEndpoint) => end.type === OTHER_TYPE[side];
  const lines: string[] = [];
  for (const { a, b } of caseRelations(caseId, sources)) {
    if (isOwn(a) && isOther(b)) lines.push(JSON.stringify([a.itemId, b.docId, b.itemId]));
    else if (isOwn(b) && isOther(a)) lines.push(JSON.stringify([b.itemId, a.docId, a.itemId]));
  }
  return lines.sort().join('\n');
}

export function parsePairs(text: string): MapLinkPair[] {
  if (text === '') return [];
  return text.split('\n').map((line) => {
    const [ownItemId, otherDocId, otherItemId] = JSON.parse(line) as [string, string, string];
    return { ownItemId, otherDocId, otherItemId };
  });
}

const shapeIdCache = new WeakMap<MapDocument, ReadonlySet<string>>();

/** The ids of the map's shapes (place pins are not shapes). */
export function shapeIdsOf(map: MapDocument): ReadonlySet<string> {
  let ids = shapeIdCache.get(map);
  if (!ids) {
    ids = new Set(map.shapes.map((shape) => shape.id));
    shapeIdCache.set(map, ids);
  }
  return ids;
}

const startCache = new WeakMap<Timeline, ReadonlyMap<string, number>>();

/** Item id → start, for the timeline's items. */
export function itemStartsOf(timeline: Timeline): ReadonlyMap<string, number> {
  let starts = startCache.get(timeline);
  if (!starts) {
    starts = new Map(timeline.events.map((item) => [item.id, item.start]));
    startCache.set(timeline, starts);
  }
  return starts;
}

/** The timeline's items linked to a shape that exists on its map, sorted, as a JSON list. */
export function mapLinkedItemsText(timelineId: string, sources: RelationSources): string {
  const linked = new Set<string>();
  for (const pair of parsePairs(itemMapPairs('timeline', timelineId, sources))) {
    const map = getOwn(sources.maps, pair.otherDocId);
    if (map && shapeIdsOf(map).has(pair.otherItemId)) linked.add(pair.ownItemId);
  }
  return JSON.stringify([...linked].sort());
}

export function parseLinkedItems(text: string): ReadonlySet<string> {
  return new Set(JSON.parse(text) as string[]);
}

/** [map item id, the earliest start of the linked items that exist] per map item, sorted, as JSON. */
export function shapeTimesText(mapId: string, sources: RelationSources): string {
  const earliest = new Map<string, number>();
  for (const pair of parsePairs(itemMapPairs('map', mapId, sources))) {
    const timeline = getOwn(sources.timelines, pair.otherDocId);
    const start = timeline ? itemStartsOf(timeline).get(pair.otherItemId) : undefined;
    if (start === undefined) continue;
    const known = earliest.get(pair.ownItemId);
    if (known === undefined || start < known) earliest.set(pair.ownItemId, start);
  }
  const entries = [...earliest].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
  return JSON.stringify(entries);
}

export function parseShapeTimes(text: string): ReadonlyMap<string, number> {
  return new Map(JSON.parse(text) as [string, number][]);
}

/** The time of day HH:mm of each start. */
export function shapeTimeLabels(times: ReadonlyMap<string, number>): ReadonlyMap<string, string> {
  return new Map([...times].map(([itemId, start]) => [itemId, formatDateTime(start).slice(-5)]));
}
