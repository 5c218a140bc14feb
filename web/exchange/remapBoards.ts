// New ids and rewritten references inside boards: every element kind, the
// ends of threads and the unknown elements kept verbatim.
import type { ArchiveData } from './archiveSchema';
import { remapAnnotation, type RemapContext } from './remapContext';

type ArchiveBoard = ArchiveData['boards'][number];
type ArchiveElement = ArchiveBoard['elements'][number];
type ArchiveMap = ArchiveData['maps'][number];
type ArchiveTimeline = ArchiveData['timelines'][number];

const PLACE_ITEM = 'place:';

interface Documents {
  maps: ReadonlyMap<string, ArchiveMap>;
  timelines: ReadonlyMap<string, ArchiveTimeline>;
}

/** A thread end's item inside a map or timeline window, or undefined when it goes. */
function remapItem(
  item: string,
  end: ArchiveElement | undefined,
  documents: Documents,
  context: RemapContext,
): string | undefined {
  if (end?.kind === 'mapWindow') {
    const map = documents.maps.get(end.mapId);
    if (map === undefined) return undefined;
    if (item.startsWith(PLACE_ITEM)) {
      return PLACE_ITEM + (context.mappedIn(item.slice(PLACE_ITEM.length), context.places) ?? context.fresh());
    }
    return map.shapes.some((shape) => shape.id === item) ? context.mapped(item) : context.fresh();
  }
  if (end?.kind === 'timelineWindow') {
    const timeline = documents.timelines.get(end.timelineId);
    if (timeline === undefined) return undefined;
    return timeline.events.some((entry) => entry.id === item) ? context.mapped(item) : context.fresh();
  }
  return undefined;
}

function remapElement(
  element: ArchiveElement,
  byId: ReadonlyMap<string, ArchiveElement>,
  documents: Documents,
  context: RemapContext,
): ArchiveElement {
  const { mapped, mappedIn, fresh } = context;
  const base = { ...remapAnnotation(element, context), id: mapped(element.id) };
  switch (base.kind) {
    case 'photo':
      return { ...base, imageId: mapped(base.imageId) };
    case 'boardLink':
      return { ...base, boardId: mapped(base.boardId) };
    case 'person':
      return { ...base, personId: mappedIn(base.personId, context.persons) ?? fresh() };
    case 'placeCard':
      return { ...base, placeId: mappedIn(base.placeId, context.places) ?? fresh() };
    case 'mapWindow':
      return { ...base, mapId: mappedIn(base.mapId, context.maps) ?? fresh() };
    case 'timelineWindow':
      return { ...base, timelineId: mappedIn(base.timelineId, context.timelines) ?? fresh() };
    case 'eventCard':
      return { ...base, eventId: mappedIn(base.eventId, context.events) ?? fresh() };
    case 'recording': {
      const { eventId, ...rest } = base;
      const next = rest.mediaId === undefined ? rest : { ...rest, mediaId: mappedIn(rest.mediaId, context.media) ?? fresh() };
      const event = mappedIn(eventId, context.events);
      return event === undefined ? next : { ...next, eventId: event };
    }
    case 'chronicleCard': {
      const { personId, placeId, ...filter } = base.filter;
      const person = mappedIn(personId, context.persons);
      const place = mappedIn(placeId, context.places);
      return {
        ...base,
        filter: { ...filter, ...(person === undefined ? {} : { personId: person }), ...(place === undefined ? {} : { placeId: place }) },
      };
    }
    case 'connection': {
      const { fromItem, toItem, ...rest } = base;
      const from = fromItem === undefined ? undefined : remapItem(fromItem, byId.get(rest.fromId), documents, context);
      const to = toItem === undefined ? undefined : remapItem(toItem, byId.get(rest.toId), documents, context);
      return {
        ...rest,
        fromId: mapped(rest.fromId),
        toId: mapped(rest.toId),
        ...(from === undefined ? {} : { fromItem: from }),
        ...(to === undefined ? {} : { toItem: to }),
      };
    }
    default:
      return base;
  }
}

/** The board with its ids, its parent and every element's references rewritten. */
export function remapBoard(board: ArchiveBoard, documents: Documents, context: RemapContext): ArchiveBoard {
  const { mapped } = context;
  const byId = new Map(board.elements.map((element) => [element.id, element]));
  const next: ArchiveBoard = {
    ...board,
    id: mapped(board.id),
    caseId: mapped(board.caseId),
    parentBoardId: board.parentBoardId === null ? null : mapped(board.parentBoardId),
    elements: board.elements.map((element) => remapElement(element, byId, documents, context)),
  };
  if (board.extraElements !== undefined) {
    next.extraElements = board.extraElements.map((extra) =>
      typeof extra.id === 'string' ? { ...extra, id: mapped(extra.id) } : extra,
    );
  }
  return next;
}
