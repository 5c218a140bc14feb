// Factories of board elements. The point is the top-left corner; every element
// starts with rotation 0 and z 0 (the operation that inserts it raises z).
import type {
  BoardLinkElement,
  ChronicleCardElement,
  ConnectionElement,
  EventCardDisplay,
  EventCardElement,
  FontId,
  HeadingElement,
  MapViewport,
  MapWindowElement,
  NoteElement,
  PersonCardDisplay,
  PersonCardElement,
  PhoneElement,
  PhotoElement,
  PlaceCardDisplay,
  PlaceCardElement,
  Point,
  RecordingElement,
  TimeRange,
  TimelineWindowElement,
} from './boardRecords';
import { newId } from './recordHelpers';

export const PERSON_CARD_SIZES: Readonly<Record<PersonCardDisplay, { width: number; height: number }>> = {
  photo: { width: 200, height: 240 },
  basic: { width: 240, height: 300 },
  full: { width: 320, height: 420 },
};

export const PLACE_CARD_SIZES: Readonly<Record<PlaceCardDisplay, { width: number; height: number }>> = {
  photo: { width: 200, height: 220 },
  basic: { width: 260, height: 200 },
};

export const EVENT_CARD_SIZES: Readonly<Record<EventCardDisplay, { width: number; height: number }>> = {
  basic: { width: 260, height: 190 },
  full: { width: 300, height: 260 },
};

export const PHONE_CARD_SIZE = { width: 220, height: 130 } as const;
export const DEFAULT_THREAD_COLOR = '#c0392b';
export const PHOTO_LONG_SIDE = 320;

function base(point: Point, width: number, height: number) {
  return { id: newId(), x: point.x, y: point.y, width, height, rotation: 0, z: 0 };
}

export function newNote(point: Point, font: FontId): NoteElement {
  return { ...base(point, 220, 160), kind: 'note', text: '', font, color: '#fff6a8' };
}

export function newHeading(point: Point, font: FontId): HeadingElement {
  return { ...base(point, 400, 70), kind: 'heading', text: 'NAGŁÓWEK', font, size: 48 };
}

/** Scaled so that the longer side is 320 and the aspect ratio stays. */
export function newPhoto(point: Point, imageId: string, imageWidth: number, imageHeight: number): PhotoElement {
  const factor = PHOTO_LONG_SIDE / Math.max(imageWidth, imageHeight);
  return { ...base(point, imageWidth * factor, imageHeight * factor), kind: 'photo', imageId, caption: '' };
}

export function newBoardLink(point: Point, boardId: string): BoardLinkElement {
  return { ...base(point, 260, 150), kind: 'boardLink', boardId };
}

export function newPersonCard(point: Point, personId: string, display: PersonCardDisplay = 'basic'): PersonCardElement {
  const size = PERSON_CARD_SIZES[display];
  return { ...base(point, size.width, size.height), kind: 'person', personId, display };
}

export function newPlaceCard(point: Point, placeId: string, display: PlaceCardDisplay = 'basic'): PlaceCardElement {
  const size = PLACE_CARD_SIZES[display];
  return { ...base(point, size.width, size.height), kind: 'placeCard', placeId, display };
}

export function newMapWindow(point: Point, mapId: string, view: MapViewport): MapWindowElement {
  return { ...base(point, 480, 360), kind: 'mapWindow', mapId, view };
}

export function newTimelineWindow(point: Point, timelineId: string, range: TimeRange): TimelineWindowElement {
  return { ...base(point, 560, 220), kind: 'timelineWindow', timelineId, range };
}

/** `label` is present only when a non-empty label is given. */
export function newPhoneCard(point: Point, number = '', label?: string): PhoneElement {
  const card: PhoneElement = {
    ...base(point, PHONE_CARD_SIZE.width, PHONE_CARD_SIZE.height),
    kind: 'phone',
    number,
  };
  return label ? { ...card, label } : card;
}

export function newEventCard(point: Point, eventId: string, display: EventCardDisplay = 'basic'): EventCardElement {
  const size = EVENT_CARD_SIZES[display];
  return { ...base(point, size.width, size.height), kind: 'eventCard', eventId, display };
}

export function newChronicleCard(point: Point, title = 'Kronika'): ChronicleCardElement {
  return { ...base(point, 320, 360), kind: 'chronicleCard', title, filter: {}, includeTimelines: false };
}

/** A stored recording file, or a video link. */
export type RecordingSource =
  | { mediaId: string; kind: 'video' | 'audio'; title: string }
  | { url: string; title: string };

export function newRecording(point: Point, source: RecordingSource): RecordingElement {
  if ('mediaId' in source) {
    const height = source.kind === 'video' ? 240 : 120;
    return { ...base(point, 320, height), kind: 'recording', mediaId: source.mediaId, title: source.title, moments: [] };
  }
  return { ...base(point, 320, 120), kind: 'recording', url: source.url, title: source.title, moments: [] };
}

/** `width` is present only when given. */
export function newConnection(
  fromId: string,
  toId: string,
  color: string = DEFAULT_THREAD_COLOR,
  width?: number,
): ConnectionElement {
  const thread: ConnectionElement = { id: newId(), kind: 'connection', z: 0, fromId, toId, color, label: '' };
  return width === undefined ? thread : { ...thread, width };
}
