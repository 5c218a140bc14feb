// Factories of whole records. Each reads the clock once, so a new record's
// createdAt equals its updatedAt. They store nothing.
import type { Board, Case, MapViewport, Point } from './boardRecords';
import { newId } from './recordHelpers';
import type {
  BtsStation,
  CaseEvent,
  MapDocument,
  Person,
  Place,
  Timeline,
  TimelineCategory,
  TimelineItem,
} from './registryRecords';

const HOUR_MS = 3600000;
const DAY_MS = 24 * HOUR_MS;

export const DEFAULT_TIMELINE_CATEGORIES: readonly TimelineCategory[] = Object.freeze([
  { name: 'Telefon', color: '#4aa3ff' },
  { name: 'Pościg', color: '#f39c12' },
  { name: 'Strzały', color: '#e74c3c' },
  { name: 'Spotkanie', color: '#2ecc71' },
  { name: 'Inne', color: '#95a5a6' },
]);

export function newCase(name: string): Case {
  const now = Date.now();
  return { id: newId(), name, description: '', createdAt: now, updatedAt: now };
}

export function newBoard(caseId: string, name: string, parentBoardId: string | null = null): Board {
  const now = Date.now();
  return {
    id: newId(),
    caseId,
    parentBoardId,
    name,
    elements: [],
    viewport: { x: 0, y: 0, scale: 1 },
    createdAt: now,
    updatedAt: now,
  };
}

/** The patch goes over the defaults (it may set `id`); the times are set last. */
export function newPerson(patch: Partial<Person> = {}): Person {
  const now = Date.now();
  return {
    id: newId(),
    firstName: '',
    lastName: '',
    family: '',
    nationality: '',
    photoImageId: null,
    relations: [],
    notes: '',
    ...patch,
    createdAt: now,
    updatedAt: now,
  };
}

export function newPlace(patch: Partial<Place> = {}): Place {
  const now = Date.now();
  return {
    id: newId(),
    name: '',
    category: 'inne',
    description: '',
    notes: '',
    photoImageId: null,
    location: null,
    ...patch,
    createdAt: now,
    updatedAt: now,
  };
}

/** The view of a new map; also what a stored view that cannot be read opens at. */
export const NEW_MAP_VIEW: Readonly<MapViewport> = Object.freeze({ center: Object.freeze({ x: 250, y: 2000 }), zoom: 0 });

export function newMap(caseId: string, name = 'Mapa'): MapDocument {
  const now = Date.now();
  return {
    id: newId(),
    caseId,
    name,
    basemap: 'main',
    style: '',
    bts: { visible: 'none' },
    showPlaces: true,
    placeIds: [],
    shapes: [],
    view: { center: { ...NEW_MAP_VIEW.center }, zoom: NEW_MAP_VIEW.zoom },
    createdAt: now,
    updatedAt: now,
  };
}

export function newBtsStation(center: Point, name = 'BTS', radius = 400, color = '#4aa3ff'): BtsStation {
  return { id: newId(), name, center, radius, color };
}

/** The view is the 24 hours ending at the next full hour (or at now, when now is a full hour). */
export function newTimeline(caseId: string, name = 'Oś czasu'): Timeline {
  const now = Date.now();
  const end = Math.ceil(now / HOUR_MS) * HOUR_MS;
  return {
    id: newId(),
    caseId,
    name,
    categories: DEFAULT_TIMELINE_CATEGORIES.map((category) => ({ ...category })),
    events: [],
    view: { start: end - DAY_MS, end },
    createdAt: now,
    updatedAt: now,
  };
}

export function newTimelineItem(start: number, category: string, color = '#95a5a6'): TimelineItem {
  return {
    id: newId(),
    start,
    end: null,
    title: 'Wydarzenie',
    description: '',
    category,
    color,
    imageId: null,
  };
}

export function newCaseEvent(caseId: string, patch: Partial<CaseEvent> = {}): CaseEvent {
  const now = Date.now();
  return {
    id: newId(),
    caseId,
    title: '',
    start: null,
    end: null,
    placeId: null,
    personIds: [],
    description: '',
    notes: '',
    photoImageId: null,
    ...patch,
    createdAt: now,
    updatedAt: now,
  };
}
