// The items that mention a place in their "!" lists, across every board, map
// and timeline.
import type { LinkEndpoint } from '../../model/registryRecords';
import type { EndpointDocs } from '../links/endpointLabels';
import { resolveEndpoint } from '../links/resolveEndpoint';

export interface PlaceReference {
  ref: LinkEndpoint;
  /** "<kind> · <document> › <item label>". */
  text: string;
}

const mentions = (item: { places?: unknown }, placeId: string): boolean =>
  Array.isArray(item.places) && item.places.includes(placeId);

/** Board elements, then map shapes, then timeline items that mention the place, in store order. */
export function placeReferences(placeId: string, docs: EndpointDocs): PlaceReference[] {
  const refs: LinkEndpoint[] = [];
  for (const board of Object.values(docs.boards)) {
    for (const element of board.elements) {
      if (mentions(element, placeId)) refs.push({ type: 'boardElement', docId: board.id, itemId: element.id });
    }
  }
  for (const map of Object.values(docs.maps)) {
    for (const shape of map.shapes) {
      if (mentions(shape, placeId)) refs.push({ type: 'mapShape', docId: map.id, itemId: shape.id });
    }
  }
  for (const timeline of Object.values(docs.timelines)) {
    for (const item of timeline.events) {
      if (mentions(item, placeId)) refs.push({ type: 'timelineEvent', docId: timeline.id, itemId: item.id });
    }
  }
  return refs.map((ref) => {
    const resolved = resolveEndpoint(ref, docs);
    return { ref, text: `${resolved.kindLabel} · ${resolved.docName} › ${resolved.label}` };
  });
}
