// Labels of linked items for lists: an item's own text cut to one short line,
// or the name of its kind when it has no text.
import type { Board, BoardElement, BoardElementKind } from '../../model/boardRecords';
import { getOwn, personDisplayName } from '../../model/recordHelpers';
import type {
  CaseEvent,
  LinkEndpointType,
  MapDocument,
  MapShape,
  Person,
  Place,
  Timeline,
  TimelineItem,
} from '../../model/registryRecords';
import { placeDisplayName } from '../../model/placeVocabulary';

export const ENDPOINT_LABEL_MAX = 80;

export const ENDPOINT_DOC_KIND_NAMES: Readonly<Record<LinkEndpointType, string>> = {
  boardElement: 'Tablica',
  mapShape: 'Mapa',
  timelineEvent: 'Oś czasu',
};

export const ELEMENT_KIND_NAMES: Readonly<Record<BoardElementKind, string>> = {
  note: 'Notatka',
  heading: 'Nagłówek',
  photo: 'Zdjęcie',
  boardLink: 'Odnośnik do tablicy',
  person: 'Karta osoby',
  placeCard: 'Karta miejsca',
  mapWindow: 'Okno mapy',
  timelineWindow: 'Okno osi czasu',
  eventCard: 'Karta wydarzenia',
  chronicleCard: 'Kronika',
  phone: 'Numer telefonu',
  recording: 'Nagranie',
  connection: 'Nitka',
};

export const SHAPE_KIND_NAMES: Readonly<Record<MapShape['kind'], string>> = {
  freehand: 'Rysunek',
  line: 'Linia',
  area: 'Obszar',
  marker: 'Znacznik',
  text: 'Tekst',
};

export const TIMELINE_ITEM_NAME = 'Wydarzenie';

/** The documents and registry records an endpoint is resolved against. */
export interface EndpointDocs {
  boards: Readonly<Record<string, Board>>;
  maps: Readonly<Record<string, MapDocument>>;
  timelines: Readonly<Record<string, Timeline>>;
  persons?: Readonly<Record<string, Person>>;
  places?: Readonly<Record<string, Place>>;
  events?: Readonly<Record<string, CaseEvent>>;
}

const asText = (value: unknown): string => (typeof value === 'string' ? value : '');

/** The first line that is not blank, trimmed, cut to 80 characters with "…". */
export function firstLineLabel(text: string): string {
  const line = asText(text)
    .split('\n')
    .map((part) => part.trim())
    .find((part) => part !== '');
  if (line === undefined) return '';
  // Whole code points, so that a cut never splits a surrogate pair.
  const chars = Array.from(line);
  if (chars.length <= ENDPOINT_LABEL_MAX) return line;
  return `${chars.slice(0, ENDPOINT_LABEL_MAX - 1).join('')}…`;
}

function elementText(element: BoardElement, docs: EndpointDocs): string {
  switch (element.kind) {
    case 'note':
    case 'heading':
      return asText(element.text);
    case 'photo':
      return asText(element.caption);
    case 'connection':
      return asText(element.label);
    case 'person': {
      const person = docs.persons ? getOwn(docs.persons, element.personId) : undefined;
      return person ? personDisplayName(person) : '';
    }
    case 'placeCard': {
      const place = docs.places ? getOwn(docs.places, element.placeId) : undefined;
      return place ? placeDisplayName(place) : '';
    }
    case 'boardLink':
      return asText(getOwn(docs.boards, element.boardId)?.name);
    case 'mapWindow':
      return asText(getOwn(docs.maps, element.mapId)?.name);
    case 'timelineWindow':
      return asText(getOwn(docs.timelines, element.timelineId)?.name);
    case 'eventCard':
      return docs.events ? asText(getOwn(docs.events, element.eventId)?.title) : '';
    case 'chronicleCard':
    case 'recording':
      return asText(element.title);
    case 'phone':
      return asText(element.number);
    default:
      return '';
  }
}

export function elementLabel(element: BoardElement, docs: EndpointDocs): string {
  const label = firstLineLabel(elementText(element, docs));
  if (label !== '') return label;
  return getOwn(ELEMENT_KIND_NAMES, element.kind) ?? '';
}

export function shapeLabel(shape: MapShape): string {
  const text = shape.kind === 'marker' ? shape.label : shape.kind === 'text' ? shape.text : '';
  const label = firstLineLabel(asText(text));
  if (label !== '') return label;
  return getOwn(SHAPE_KIND_NAMES, shape.kind) ?? '';
}

export function timelineItemLabel(item: TimelineItem): string {
  return firstLineLabel(asText(item.title)) || TIMELINE_ITEM_NAME;
}
