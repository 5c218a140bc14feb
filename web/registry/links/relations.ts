// Relations of a case, derived from the threads on its boards and from its
// links, never stored. Every step is cached by the identity of the values it
// reads, so a list is rebuilt only when something it depends on changed and
// keeps its identity while its content stays the same.
import type { Board, ConnectionElement, MapWindowElement, Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import type { CaseEvent, Link, LinkEndpoint, MapDocument, Place, Timeline } from '../../model/registryRecords';
import type { BasemapTable } from '../../model/basemaps';
import type { ThemeId } from '../../ui/themes';
import { endpointKey, sameEndpoint } from './endpointKey';
import { placeIdOfItem } from './resolveEndpoint';
import { connectionEndRef, elementsByIdOf, placePinWindow } from './threadEnds';
import { createSlot } from '../../model/slot';

export type RelationVia =
  | { kind: 'string'; boardId: string; connectionId: string }
  | { kind: 'link'; linkId: string };

export interface Relation {
  /** The thread's id or the link's id. */
  id: string;
  a: LinkEndpoint;
  b: LinkEndpoint;
  via: RelationVia;
}

export interface ThreadRelation {
  rel: Relation;
  /** The map window when that end is a place pin shown in it. */
  pinA: MapWindowElement | null;
  pinB: MapWindowElement | null;
}

export interface RelationSources {
  boards: Readonly<Record<string, Board>>;
  maps: Readonly<Record<string, MapDocument>>;
  timelines: Readonly<Record<string, Timeline>>;
  links: Readonly<Record<string, Link>>;
  places: Readonly<Record<string, Place>>;
  basemaps?: Readonly<BasemapTable>;
  theme?: ThemeId;
  events?: Readonly<Record<string, CaseEvent>>;
}

/** What the functions about items inside windows need. */
export interface WindowContext {
  theme: ThemeId;
  maps: Readonly<Record<string, MapDocument>>;
  timelines: Readonly<Record<string, Timeline>>;
  basemaps: Readonly<BasemapTable> | undefined;
  places: Readonly<Record<string, Place>>;
  caseId: string;
}

/** Where threads meet an item shown in a window, in content coordinates; null when it is not shown. */
export type WindowItemAnchor = (window: MapWindowElement, itemId: string, context: WindowContext) => Point | null;

/**
 * Until the map projection installs the real anchor, a place counts as shown
 * in a window when the window's map belongs to the case and draws the place;
 * the answer is then the place's own point.
 */
export const placeShownAnchor: WindowItemAnchor = (window, itemId, context) => {
  const placeId = placeIdOfItem(itemId);
  const map = getOwn(context.maps, window.mapId);
  if (placeId === null || !map || map.caseId !== context.caseId || map.showPlaces === false) return null;
  const place = getOwn(context.places, placeId);
  const location = place?.location;
  if (!location || location.basemap !== map.basemap) return null;
  const isListed = map.showAllPlaces === true || !Array.isArray(map.placeIds) || map.placeIds.includes(placeId);
  return isListed ? location.point : null;
};

const windowItemAnchorSlot = createSlot<WindowItemAnchor>('setWindowItemAnchor');

/** The maps subsystem installs its projection-aware anchor here. */
export function setWindowItemAnchor(anchor: WindowItemAnchor | null): () => void {
  const emptySlot = windowItemAnchorSlot.set(anchor);
  caseCache.clear();
  return () => {
    if (windowItemAnchorSlot.get() !== anchor) return;
    emptySlot();
    caseCache.clear();
  };
}

const windowItemAnchor: WindowItemAnchor = (window, itemId, context) =>
  (windowItemAnchorSlot.get() ?? placeShownAnchor)(window, itemId, context);

const threadCache = new WeakMap<readonly Board['elements'][number][], { boardId: string; entries: ThreadRelation[] }>();

/** The relations made by the threads of one board, cached per element list. */
export function boardThreadRelations(board: Board): ThreadRelation[] {
  const hit = threadCache.get(board.elements);
  if (hit && hit.boardId === board.id) return hit.entries;
  const byId = elementsByIdOf(board.elements);
  const entries: ThreadRelation[] = [];
  for (const element of board.elements) {
    if (element.kind !== 'connection') continue;
    const thread: ConnectionElement = element;
    const a = connectionEndRef(board, byId, thread.fromId, thread.fromItem);
    const b = connectionEndRef(board, byId, thread.toId, thread.toItem);
    if (!a || !b || sameEndpoint(a, b)) continue;
    entries.push({
      rel: { id: thread.id, a, b, via: { kind: 'string', boardId: board.id, connectionId: thread.id } },
      pinA: placePinWindow(byId, thread.fromId, thread.fromItem) ?? null,
      pinB: placePinWindow(byId, thread.toId, thread.toItem) ?? null,
    });
  }
  threadCache.set(board.elements, { boardId: board.id, entries });
  return entries;
}

const linkCache = new WeakMap<Link, Relation>();

export function linkRelation(link: Link): Relation {
  let relation = linkCache.get(link);
  if (!relation) {
    relation = { id: link.id, a: link.a, b: link.b, via: { kind: 'link', linkId: link.id } };
    linkCache.set(link, relation);
  }
  return relation;
}

const idSets = new WeakMap<readonly { id: string }[], Set<string>>();

function idsOf(list: readonly { id: string }[]): Set<string> {
  let ids = idSets.get(list);
  if (!ids) {
    ids = new Set(list.map((entry) => entry.id));
    idSets.set(list, ids);
  }
  return ids;
}

interface ItemsOfDoc {
  caseId: string;
  items: readonly { id: string }[];
}

function itemsOf(endpoint: LinkEndpoint, sources: RelationSources): ItemsOfDoc | undefined {
  switch (endpoint.type) {
    case 'boardElement': {
      const board = getOwn(sources.boards, endpoint.docId);
      return board && { caseId: board.caseId, items: board.elements };
    }
    case 'mapShape': {
      const map = getOwn(sources.maps, endpoint.docId);
      return map && { caseId: map.caseId, items: map.shapes };
    }
    case 'timelineEvent': {
      const timeline = getOwn(sources.timelines, endpoint.docId);
      return timeline && { caseId: timeline.caseId, items: timeline.events };
    }
    default:
      return undefined;
  }
}

/** The endpoint's document belongs to the case and holds the item (a place pin is never such an item). */
export function endpointInCase(endpoint: LinkEndpoint, caseId: string, sources: RelationSources): boolean {
  const doc = itemsOf(endpoint, sources);
  if (doc === undefined || doc.caseId !== caseId || !Array.isArray(doc.items)) return false;
  return idsOf(doc.items).has(endpoint.itemId);
}

/** Ids are free text: the parts are joined as JSON, so no two relations read alike. */
const relationContent = (relation: Relation): string =>
  JSON.stringify([
    relation.id,
    ...(relation.via.kind === 'string'
      ? ['string', relation.via.boardId, relation.via.connectionId]
      : ['link', relation.via.linkId]),
    endpointKey(relation.a),
    endpointKey(relation.b),
  ]);

function sameRelations(before: readonly Relation[], after: readonly Relation[]): boolean {
  if (before.length !== after.length) return false;
  return before.every(
    (relation, index) => relation === after[index] || relationContent(relation) === relationContent(after[index]),
  );
}

const COMPARED_SOURCES = ['boards', 'maps', 'timelines', 'links', 'places', 'basemaps', 'theme'] as const;

const caseCache = new Map<string, { sources: RelationSources; list: Relation[] }>();

function dropCasesWithoutDocuments(sources: RelationSources): void {
  const owners = new Set<string>();
  for (const docs of [sources.boards, sources.maps, sources.timelines]) {
    for (const doc of Object.values(docs)) owners.add(doc.caseId);
  }
  for (const caseId of [...caseCache.keys()]) if (!owners.has(caseId)) caseCache.delete(caseId);
}

/** The relations of one case: its boards' threads, then its links, each only when both ends exist. */
export function caseRelations(caseId: string, sources: RelationSources): Relation[] {
  const hit = caseCache.get(caseId);
  if (hit && COMPARED_SOURCES.every((name) => hit.sources[name] === sources[name])) return hit.list;

  const context: WindowContext = {
    theme: sources.theme ?? 'pd',
    maps: sources.maps,
    timelines: sources.timelines,
    basemaps: sources.basemaps,
    places: sources.places,
    caseId,
  };
  const endExists = (end: LinkEndpoint, pin: MapWindowElement | null): boolean =>
    pin ? windowItemAnchor(pin, end.itemId, context) !== null : endpointInCase(end, caseId, sources);

  const list: Relation[] = [];
  for (const board of Object.values(sources.boards)) {
    if (board.caseId !== caseId) continue;
    for (const entry of boardThreadRelations(board)) {
      if (endExists(entry.rel.a, entry.pinA) && endExists(entry.rel.b, entry.pinB)) list.push(entry.rel);
    }
  }
  for (const link of Object.values(sources.links)) {
    if (link.caseId === caseId && endpointInCase(link.a, caseId, sources) && endpointInCase(link.b, caseId, sources)) {
      list.push(linkRelation(link));
    }
  }

  const result = hit && sameRelations(hit.list, list) ? hit.list : list;
  caseCache.set(caseId, { sources, list: result });
  if (caseCache.size > 1) dropCasesWithoutDocuments(sources);
  return result;
}

/** Test seam: forgets the per-case cache. */
export function clearCaseRelationsCache(): void {
  caseCache.clear();
}

export interface RelationOf {
  relation: Relation;
  other: LinkEndpoint;
}

/** The relations of an endpoint with the end on the other side, in relation order. */
export function relationsOf(relations: readonly Relation[], endpoint: LinkEndpoint): RelationOf[] {
  const out: RelationOf[] = [];
  for (const relation of relations) {
    if (sameEndpoint(relation.a, endpoint)) out.push({ relation, other: relation.b });
    else if (sameEndpoint(relation.b, endpoint)) out.push({ relation, other: relation.a });
  }
  return out;
}
