// The persons' stays at the places of a map, read from the case events, the
// routes drawn through them, and the time filter that hides what came later.
import type { Point } from '../model/boardRecords';
import { placeAnchor } from '../model/placeLocation';
import type { CaseEvent, MapDocument, Place } from '../model/registryRecords';
import { mapShowsPlace } from './placeMembership';
import type { MapRoute, PersonRoute } from './routeBadges';
import { shapeBounds } from './mapView';
import { polishPlural } from '../model/polishPlural';

export const ROUTE_PALETTE = ['#e53935', '#1e88e5', '#43a047', '#fb8c00', '#8e24aa', '#00897b', '#d81b60', '#6d4c41'] as const;

export interface Stay {
  personId: string;
  placeId: string;
  time: number;
  eventId: string;
}

export interface RouteRow {
  personId: string;
  name: string;
  color: string;
  count: number;
}

type EventList = readonly CaseEvent[] | Readonly<Record<string, CaseEvent>>;

let cache: { caseId: string; events: EventList; stays: Stay[] } | null = null;

const sameStays = (a: readonly Stay[], b: readonly Stay[]): boolean =>
  a.length === b.length &&
  a.every(
    (s, i) => s.personId === b[i].personId && s.placeId === b[i].placeId && s.time === b[i].time && s.eventId === b[i].eventId,
  );

/** The stays of one case in time order; the last result is kept while the events object stays the same or gives equal stays. */
export function personStays(caseId: string, events: EventList): Stay[] {
  if (cache !== null && cache.caseId === caseId && cache.events === events) return cache.stays;
  const list = Array.isArray(events) ? (events as readonly CaseEvent[]) : Object.values(events as Record<string, CaseEvent>);
  const dated = list.filter(
    (e): e is CaseEvent & { start: number; placeId: string } =>
      e.caseId === caseId && e.start !== null && e.placeId !== null,
  );
  dated.sort((a, b) => a.start - b.start || a.createdAt - b.createdAt || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const stays = dated.flatMap((e) =>
    e.personIds.map((personId) => ({ personId, placeId: e.placeId, time: e.start, eventId: e.id })),
  );
  const kept = cache !== null && cache.caseId === caseId && sameStays(cache.stays, stays) ? cache.stays : stays;
  cache = { caseId, events, stays: kept };
  return kept;
}

/** One colour of the palette per person id, the same on every map and in every run. */
export function routeColor(personId: string): string {
  let h = 0;
  for (let i = 0; i < personId.length; i++) h = (Math.imul(h, 31) + personId.charCodeAt(i)) | 0;
  return ROUTE_PALETTE[Math.abs(h) % ROUTE_PALETTE.length];
}

type ShownMap = Pick<MapDocument, 'basemap' | 'placeIds' | 'showAllPlaces' | 'showPlaces'>;

/** The stays whose person exists and whose place is located on the map's basemap and shown by the map. */
export function countedStays(
  stays: readonly Stay[],
  map: ShownMap,
  personExists: (personId: string) => boolean,
  places: Readonly<Record<string, Place>>,
): Stay[] {
  return stays.filter((stay) => {
    const place = Object.prototype.hasOwnProperty.call(places, stay.placeId) ? places[stay.placeId] : undefined;
    return (
      personExists(stay.personId) &&
      place !== undefined &&
      place.location?.basemap === map.basemap &&
      mapShowsPlace(map, place)
    );
  });
}

const collator = new Intl.Collator('pl');

/** One row per person with stays, sorted by name in Polish order. */
export function routeRows(stays: readonly Stay[], nameOf: (personId: string) => string): RouteRow[] {
  const counts = new Map<string, number>();
  for (const stay of stays) counts.set(stay.personId, (counts.get(stay.personId) ?? 0) + 1);
  const rows = [...counts].map(([personId, count]) => ({
    personId,
    name: nameOf(personId),
    color: routeColor(personId),
    count,
  }));
  return rows.sort((a, b) => collator.compare(a.name, b.name));
}

/** The routes of the ticked persons, in row order, through their stays up to the filter time. */
export function personRoutes(
  rows: readonly RouteRow[],
  stays: readonly Stay[],
  ticked: readonly string[],
  places: Readonly<Record<string, Place>>,
  until: number | null,
): PersonRoute[] {
  const routes: PersonRoute[] = [];
  for (const row of rows) {
    if (!ticked.includes(row.personId)) continue;
    const points = [];
    for (const stay of stays) {
      if (stay.personId !== row.personId || (until !== null && stay.time > until)) continue;
      const place = Object.prototype.hasOwnProperty.call(places, stay.placeId) ? places[stay.placeId] : undefined;
      const point = place ? placeAnchor(place) : null;
      if (point === null) continue;
      points.push({ point, label: points.length + 1, time: stay.time });
    }
    if (points.length > 0) routes.push({ personId: row.personId, color: row.color, points });
  }
  return routes;
}

/** The ids of the shapes drawn under the filter: those without a time and those not later than it. */
export function shapesVisibleAt(
  map: Pick<MapDocument, 'shapes'>,
  times: ReadonlyMap<string, number>,
  until: number,
): Set<string> {
  return new Set(
    map.shapes.filter((shape) => !times.has(shape.id) || (times.get(shape.id) as number) <= until).map((s) => s.id),
  );
}

function shapeAnchor(shape: MapDocument['shapes'][number]): Point {
  if (shape.kind === 'marker' || shape.kind === 'text') return shape.point;
  const b = shapeBounds(shape);
  return { x: (b.minX + b.maxX) / 2, y: (b.minY + b.maxY) / 2 };
}

/** The numbered route through the time-stamped shapes up to the filter time, in time order, ties in map order. */
export function shapeRoute(map: Pick<MapDocument, 'shapes'>, times: ReadonlyMap<string, number>, until: number): MapRoute {
  const timed = map.shapes
    .map((shape, index) => ({ shape, index, time: times.get(shape.id) }))
    .filter((entry): entry is typeof entry & { time: number } => entry.time !== undefined && entry.time <= until);
  timed.sort((a, b) => a.time - b.time || a.index - b.index);
  return { points: timed.map((entry, i) => ({ point: shapeAnchor(entry.shape), label: i + 1 })) };
}

/** The distinct times of the shapes and the stays, ascending. */
export function filterTimes(shapeTimes: Iterable<number>, stayTimes: Iterable<number>): number[] {
  return [...new Set([...shapeTimes, ...stayTimes])].sort((a, b) => a - b);
}

/** "1 punkt", "2 punkty", "5 punktów". */
export function pointsLabel(n: number): string {
  return polishPlural(n, 'punkt', 'punkty', 'punktów');
}
