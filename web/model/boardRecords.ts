// Records of cases and boards with every board element kind.
// Records are plain values; fields this version does not know survive because
// every change spreads the old record.

export type Time = number;

export interface Point {
  x: number;
  y: number;
}

export interface BoardViewport {
  x: number;
  y: number;
  scale: number;
}

export interface MapViewport {
  center: Point;
  zoom: number;
}

export interface TimeRange {
  start: Time;
  end: Time;
}

export type FontId = 'courier-prime' | 'patrick-hand' | 'caveat' | 'caveat-brush';
export type AnchorName = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';
export type StampColor = 'red' | 'blue' | 'black';

export interface CardStamp {
  text: string;
  color: StampColor;
}

export interface AnnotationFields {
  note?: string;
  mentions?: string[];
  places?: string[];
  /** Legacy dated tags; converted and removed at start. */
  times?: Time[];
}

export type CaseStatus = 'open' | 'active' | 'closed';
export type CasePriority = 'low' | 'high';

export interface Case {
  id: string;
  name: string;
  description: string;
  /** Absent reads as `open`. */
  status?: CaseStatus;
  priority?: CasePriority;
  createdAt: Time;
  updatedAt: Time;
}

export interface Board {
  id: string;
  caseId: string;
  parentBoardId: string | null;
  name: string;
  description?: string;
  elements: BoardElement[];
  /** Elements of kinds this version does not know, held exactly as read. */
  extraElements?: Record<string, unknown>[];
  viewport: BoardViewport;
  createdAt: Time;
  updatedAt: Time;
}

export interface BoardElementBase extends AnnotationFields {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  rotation: number;
  z: number;
  showNote?: boolean;
  anchors?: AnchorName[];
  textFont?: FontId;
  shown?: string[];
  fontScale?: number;
}

export interface NoteElement extends BoardElementBase {
  kind: 'note';
  text: string;
  font: FontId;
  color: string;
}

export interface HeadingElement extends BoardElementBase {
  kind: 'heading';
  text: string;
  font: FontId;
  size: number;
}

export interface PhotoElement extends BoardElementBase {
  kind: 'photo';
  imageId: string;
  caption: string;
  stamp?: CardStamp;
}

export interface BoardLinkElement extends BoardElementBase {
  kind: 'boardLink';
  boardId: string;
}

export type PersonCardDisplay = 'photo' | 'basic' | 'full';

export interface PersonCardElement extends BoardElementBase {
  kind: 'person';
  personId: string;
  display: PersonCardDisplay;
  stamp?: CardStamp;
}

export type PlaceCardDisplay = 'photo' | 'basic';

export interface PlaceCardElement extends BoardElementBase {
  kind: 'placeCard';
  placeId: string;
  display: PlaceCardDisplay;
  media?: 'photo' | 'map' | 'both';
  mapZoom?: number;
  mapStyle?: string;
  stamp?: CardStamp;
}

export interface MapWindowElement extends BoardElementBase {
  kind: 'mapWindow';
  mapId: string;
  view: MapViewport;
}

export interface TimelineWindowElement extends BoardElementBase {
  kind: 'timelineWindow';
  timelineId: string;
  range: TimeRange;
}

export interface PhoneElement extends BoardElementBase {
  kind: 'phone';
  number: string;
  label?: string;
}

export type EventCardDisplay = 'basic' | 'full';

export interface EventCardElement extends BoardElementBase {
  kind: 'eventCard';
  eventId: string;
  display: EventCardDisplay;
  stamp?: CardStamp;
}

export interface ChronicleFilter {
  personId?: string;
  placeId?: string;
  from?: Time;
  to?: Time;
}

export interface ChronicleCardElement extends BoardElementBase {
  kind: 'chronicleCard';
  title: string;
  filter: ChronicleFilter;
  includeTimelines: boolean;
}

export interface RecordingMoment {
  t: number;
  label: string;
}

export interface RecordingElement extends BoardElementBase {
  kind: 'recording';
  /** Exactly one of `mediaId` and `url` is present. */
  mediaId?: string;
  url?: string;
  title: string;
  moments: RecordingMoment[];
  eventId?: string;
  stamp?: CardStamp;
}

export type ThreadLayer = 'auto' | 'below' | 'above' | 'translucent';

export interface ConnectionElement {
  id: string;
  kind: 'connection';
  z: number;
  fromId: string;
  toId: string;
  fromItem?: string;
  toItem?: string;
  color: string;
  width?: number;
  layer?: ThreadLayer;
  label: string;
  showNote?: boolean;
  note?: string;
  mentions?: string[];
  places?: string[];
  times?: Time[];
}

export type CardElement =
  | NoteElement
  | HeadingElement
  | PhotoElement
  | BoardLinkElement
  | PersonCardElement
  | PlaceCardElement
  | MapWindowElement
  | TimelineWindowElement
  | PhoneElement
  | EventCardElement
  | ChronicleCardElement
  | RecordingElement;

export type BoardElement = CardElement | ConnectionElement;
export type BoardElementKind = BoardElement['kind'];

export const BOARD_ELEMENT_KINDS: readonly BoardElementKind[] = [
  'note',
  'heading',
  'photo',
  'boardLink',
  'person',
  'placeCard',
  'mapWindow',
  'timelineWindow',
  'phone',
  'eventCard',
  'chronicleCard',
  'recording',
  'connection',
];
