// New ids for archive records whose ids are already stored, with every
// reference rewritten and references to records outside the archive cut.
import type { ArchiveData } from './archiveSchema';
import { endpointCaseMap, validArchiveLinks } from './archiveLinks';
import { remapBoard } from './remapBoards';
import { remapAnnotation, remapContext, type RemapContext } from './remapContext';

type ArchiveLink = ArchiveData['links'][number];
type ArchiveMap = ArchiveData['maps'][number];

const PLACE_ITEM = 'place:';

/** "<folder>/" + the new id + the old name's extension (from its last dot). */
function entryFile(folder: string, id: string, oldFile: string): string {
  const oldName = oldFile.slice(oldFile.lastIndexOf('/') + 1);
  const dot = oldName.lastIndexOf('.');
  return `${folder}/${id}${dot === -1 ? '' : oldName.slice(dot)}`;
}

function remapMap(map: ArchiveMap, context: RemapContext): ArchiveMap {
  const { mapped } = context;
  const next: ArchiveMap = {
    ...map,
    id: mapped(map.id),
    caseId: mapped(map.caseId),
    shapes: map.shapes.map((shape) => ({ ...remapAnnotation(shape, context), id: mapped(shape.id) })),
  };
  if (map.bts !== undefined) {
    const { visible, colors } = map.bts;
    next.bts = { ...map.bts, visible: Array.isArray(visible) ? [...new Set(visible.map(mapped))] : visible };
    if (colors !== undefined) {
      next.bts.colors = Object.fromEntries(Object.entries(colors).map(([id, color]) => [mapped(id), color]));
    }
  }
  if (map.placeIds !== undefined) next.placeIds = map.placeIds.filter((id) => context.places.has(id)).map(mapped);
  return next;
}

function remapLink(link: ArchiveLink, context: RemapContext): ArchiveLink {
  const { mapped } = context;
  const end = (endpoint: ArchiveLink['a']) => ({
    ...endpoint,
    docId: mapped(endpoint.docId),
    itemId: endpoint.itemId.startsWith(PLACE_ITEM)
      ? PLACE_ITEM + mapped(endpoint.itemId.slice(PLACE_ITEM.length))
      : mapped(endpoint.itemId),
  });
  return { ...link, id: mapped(link.id), caseId: mapped(link.caseId), a: end(link.a), b: end(link.b) };
}

/**
 * The archive's data with a new id for every id that is stored and not kept,
 * used wherever it occurs, and each reference rewritten by its field's rule.
 */
export function remapIds(data: ArchiveData, existing: ReadonlySet<string>, keep: ReadonlySet<string>): ArchiveData {
  const context = remapContext(data, existing, keep);
  const { mapped, mappedIn } = context;
  const documents = {
    maps: new Map(data.maps.map((map) => [map.id, map])),
    timelines: new Map(data.timelines.map((timeline) => [timeline.id, timeline])),
  };
  const photo = (id: string | null) => mappedIn(id, context.images) ?? null;
  const endpoints = endpointCaseMap(data.boards, data.maps, data.timelines, data.places);
  const next: ArchiveData = {
    ...data,
    cases: data.cases.map((record) => ({ ...record, id: mapped(record.id) })),
    boards: data.boards.map((board) => remapBoard(board, documents, context)),
    persons: data.persons.map((person) => ({
      ...person,
      id: mapped(person.id),
      photoImageId: photo(person.photoImageId),
      relations: person.relations
        .filter((relation) => context.persons.has(relation.personId))
        .map((relation) => ({ ...relation, personId: mapped(relation.personId) })),
    })),
    maps: data.maps.map((map) => remapMap(map, context)),
    timelines: data.timelines.map((timeline) => ({
      ...timeline,
      id: mapped(timeline.id),
      caseId: mapped(timeline.caseId),
      events: timeline.events.map(({ sourceEventId, ...item }) => {
        const source = mappedIn(sourceEventId, context.events);
        return {
          ...remapAnnotation(item, context),
          id: mapped(item.id),
          imageId: photo(item.imageId),
          ...(source === undefined ? {} : { sourceEventId: source }),
        };
      }),
    })),
    links: validArchiveLinks(data.links, endpoints).map((link) => remapLink(link, context)),
    places: data.places.map((place) => ({ ...place, id: mapped(place.id), photoImageId: photo(place.photoImageId) })),
    events: data.events.map((event) => ({
      ...event,
      id: mapped(event.id),
      caseId: mapped(event.caseId),
      placeId: mappedIn(event.placeId, context.places) ?? null,
      personIds: event.personIds.filter((id) => context.persons.has(id)).map(mapped),
      photoImageId: photo(event.photoImageId),
    })),
    images: data.images.map((image) => ({
      ...image,
      id: mapped(image.id),
      caseId: image.caseId === null ? null : mapped(image.caseId),
      file: entryFile('images', mapped(image.id), image.file),
    })),
    media: data.media.map((media) => ({
      ...media,
      id: mapped(media.id),
      caseId: mapped(media.caseId),
      posterImageId: photo(media.posterImageId),
      ...(media.file === undefined ? {} : { file: entryFile('media', mapped(media.id), media.file) }),
    })),
  };
  if (data.btsStations !== undefined) {
    next.btsStations = data.btsStations.map((station) => ({ ...station, id: mapped(station.id) }));
  }
  return next;
}
