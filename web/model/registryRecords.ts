// Records of the registry (persons, places), maps, stations, timelines,
// case events, links, images, recordings and settings.
import type { AnnotationFields, MapViewport, Point, Time, TimeRange } from './boardRecords';

export interface PersonRelation {
  personId: string;
  label: string;
}

export interface PersonPhone {
  number: string;
  label?: string;
}

export interface Person {
  id: string;
  firstName: string;
  lastName: string;
  family: string;
  nationality: string;
  photoImageId: string | null;
  relations: PersonRelation[];
  notes: string;
  phones?: PersonPhone[];
  createdAt: Time;
  updatedAt: Time;
}

export type PlaceCategory = 'dom' | 'biznes' | 'teren' | 'spot' | 'inne';
export type BasemapId = 'main' | 'cayo';

export interface PlaceLocation {
  basemap: BasemapId;
  point: Point;
  area?: Point[];
  areaColor?: string;
  areaOpacity?: number;
}

export interface Place {
  id: string;
  name: string;
  category: PlaceCategory;
  description: string;
  notes: string;
  photoImageId: string | null;
  location: PlaceLocation | null;
  icon?: string;
  createdAt: Time;
  updatedAt: Time;
}

export type MarkerIcon = 'pin' | 'car' | 'gun' | 'house' | 'skull' | 'phone' | 'star';

interface ShapeBase extends AnnotationFields {
  id: string;
  color: string;
}

export interface FreehandShape extends ShapeBase {
  kind: 'freehand';
  points: Point[];
  width: number;
}

export interface LineShape extends ShapeBase {
  kind: 'line';
  points: Point[];
  width: number;
  arrow: boolean;
}

export interface AreaShape extends ShapeBase {
  kind: 'area';
  points: Point[];
  opacity: number;
}

export interface MarkerShape extends ShapeBase {
  kind: 'marker';
  point: Point;
  label: string;
  icon: MarkerIcon;
  size?: number;
}

export interface TextShape extends ShapeBase {
  kind: 'text';
  point: Point;
  text: string;
  size: number;
}

export type MapShape = FreehandShape | LineShape | AreaShape | MarkerShape | TextShape;

export interface MapBtsOptions {
  visible: 'all' | 'none' | string[];
  colors?: Record<string, string>;
}

export interface MapDocument {
  id: string;
  caseId: string;
  name: string;
  basemap: BasemapId;
  style: string;
  /** Legacy switch, replaced by `bts` on reading. */
  showBts?: boolean;
  bts?: MapBtsOptions;
  showPlaces: boolean;
  placeIds?: string[];
  showAllPlaces?: boolean;
  placePinScale?: number;
  placeLabelScale?: number;
  shapes: MapShape[];
  view: MapViewport;
  createdAt: Time;
  updatedAt: Time;
}

export interface BtsStation {
  id: string;
  name: string;
  center: Point;
  radius: number;
  color: string;
}

export interface TimelineCategory {
  name: string;
  color: string;
}

export interface TimelineItem extends AnnotationFields {
  id: string;
  start: Time;
  end: Time | null;
  title: string;
  description: string;
  category: string;
  color: string;
  imageId: string | null;
  sourceEventId?: string;
}

export interface Timeline {
  id: string;
  caseId: string;
  name: string;
  categories: TimelineCategory[];
  events: TimelineItem[];
  view: TimeRange;
  createdAt: Time;
  updatedAt: Time;
}

export interface CaseEvent {
  id: string;
  caseId: string;
  title: string;
  start: Time | null;
  end: Time | null;
  placeId: string | null;
  personIds: string[];
  description: string;
  notes: string;
  photoImageId: string | null;
  createdAt: Time;
  updatedAt: Time;
}

export type LinkEndpointType = 'boardElement' | 'mapShape' | 'timelineEvent';

export interface LinkEndpoint {
  type: LinkEndpointType;
  docId: string;
  itemId: string;
}

export interface Link {
  id: string;
  caseId: string;
  a: LinkEndpoint;
  b: LinkEndpoint;
  note: string;
  createdAt: Time;
}

export type ImageMime = 'image/png' | 'image/jpeg' | 'image/webp' | 'image/gif';

export interface ImageRecord {
  id: string;
  caseId: string | null;
  blob: Blob;
  mime: ImageMime;
  width: number;
  height: number;
  name: string;
  createdAt: Time;
}

export interface MediaRecord {
  id: string;
  caseId: string;
  kind: 'video' | 'audio';
  mime: string;
  name: string;
  size: number;
  duration: number;
  width?: number;
  height?: number;
  posterImageId: string | null;
  createdAt: Time;
  /** Only in a browser: the file's bytes. */
  blob?: Blob;
}

export interface SettingsRecord {
  key: string;
  value: unknown;
}

export const SETTINGS_KEYS = {
  activityLog: 'activity-log',
  bts: 'bts',
  markersMigrated: 'markers-migrated-v1',
  staysToEvents: 'stays-to-events-v1',
} as const;
