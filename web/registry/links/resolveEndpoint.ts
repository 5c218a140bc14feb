// Turns an endpoint into what lists show of it and whether it still exists.
import { getOwn } from '../../model/recordHelpers';
import type { LinkEndpoint, MapDocument, Place } from '../../model/registryRecords';
import { placeDisplayName, placeIcon } from '../../model/placeVocabulary';
import {
  ENDPOINT_DOC_KIND_NAMES,
  elementLabel,
  shapeLabel,
  timelineItemLabel,
  type EndpointDocs,
} from './endpointLabels';

export interface ResolvedEndpoint {
  exists: boolean;
  /** The document's case; null when the document is missing. */
  caseId: string | null;
  label: string;
  /** The document kind's name. */
  kindLabel: string;
  /** The document's name; empty when it is missing. */
  docName: string;
}

export const PLACE_ITEM_PREFIX = 'place:';

/** The place id of a map item place:<id>, or null for a shape id. */
export function placeIdOfItem(itemId: string): string | null {
  return itemId.startsWith(PLACE_ITEM_PREFIX) ? itemId.slice(PLACE_ITEM_PREFIX.length) : null;
}

interface Found {
  doc: { caseId: string; name: string } | undefined;
  label: string | null;
}

function placeOnMap(map: MapDocument, placeId: string, docs: EndpointDocs): Place | undefined {
  const place = docs.places ? getOwn(docs.places, placeId) : undefined;
  return place && place.location?.basemap === map.basemap ? place : undefined;
}

function find(endpoint: LinkEndpoint, docs: EndpointDocs): Found {
  switch (endpoint.type) {
    case 'boardElement': {
      const board = getOwn(docs.boards, endpoint.docId);
      const element = board?.elements.find((candidate) => candidate.id === endpoint.itemId);
      return { doc: board, label: element ? elementLabel(element, docs) : null };
    }
    case 'mapShape': {
      const map = getOwn(docs.maps, endpoint.docId);
      if (!map) return { doc: undefined, label: null };
      const placeId = placeIdOfItem(endpoint.itemId);
      if (placeId !== null) {
        const place = placeOnMap(map, placeId, docs);
        return { doc: map, label: place ? `${placeIcon(place)} ${placeDisplayName(place)}` : null };
      }
      const shape = map.shapes.find((candidate) => candidate.id === endpoint.itemId);
      return { doc: map, label: shape ? shapeLabel(shape) : null };
    }
    case 'timelineEvent': {
      const timeline = getOwn(docs.timelines, endpoint.docId);
      const item = timeline?.events.find((candidate) => candidate.id === endpoint.itemId);
      return { doc: timeline, label: item ? timelineItemLabel(item) : null };
    }
    default:
      return { doc: undefined, label: null };
  }
}

export function resolveEndpoint(endpoint: LinkEndpoint, docs: EndpointDocs): ResolvedEndpoint {
  const kindLabel = getOwn(ENDPOINT_DOC_KIND_NAMES, endpoint.type) ?? '';
  const { doc, label } = find(endpoint, docs);
  if (!doc) return { exists: false, caseId: null, label: '', kindLabel, docName: '' };
  const docName = typeof doc.name === 'string' ? doc.name : '';
  if (label === null) return { exists: false, caseId: doc.caseId, label: '', kindLabel, docName };
  return { exists: true, caseId: doc.caseId, label, kindLabel, docName };
}
