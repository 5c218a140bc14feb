// The numbered badges of a route: one per place the route visits, however
// often, and stacked upwards where several persons' routes pass one place.
import type { Point } from '../model/boardRecords';
import { ROUTE_BADGE } from './mapSymbols';

export interface RoutePoint {
  point: Point;
  /** The point's number along the route: 1, 2, 3 … */
  label: number;
  /** A person route's time of the stay. */
  time?: number;
}

export interface MapRoute {
  points: readonly RoutePoint[];
}

export interface PersonRoute extends MapRoute {
  personId: string;
  color: string;
}

export interface RouteBadge {
  /** The world point of the badge's place. */
  point: Point;
  labels: number[];
  times: number[];
  lane: number;
}

const positionKey = (p: Point): string => `${p.x},${p.y}`;

/** The route's points grouped by exact world position, in the order of first appearance. */
export function routeBadges(route: MapRoute, lanes?: ReadonlyMap<string, number>): RouteBadge[] {
  const groups = new Map<string, RouteBadge>();
  for (const { point, label, time } of route.points) {
    const key = positionKey(point);
    let badge = groups.get(key);
    if (!badge) {
      badge = { point, labels: [], times: [], lane: lanes?.get(key) ?? 0 };
      groups.set(key, badge);
    }
    badge.labels.push(label);
    if (time !== undefined) badge.times.push(time);
  }
  return [...groups.values()];
}

/** Per route, its lane at each of its places: how many earlier routes pass the same place. */
export function personRouteLanes(routes: readonly MapRoute[]): Map<string, number>[] {
  const passes = new Map<string, number>();
  return routes.map((route) => {
    const lanes = new Map<string, number>();
    for (const { point } of route.points) {
      const key = positionKey(point);
      if (lanes.has(key)) continue;
      lanes.set(key, passes.get(key) ?? 0);
    }
    for (const key of lanes.keys()) passes.set(key, (passes.get(key) ?? 0) + 1);
    return lanes;
  });
}

export const badgeText = (badge: RouteBadge): string => badge.labels.join(', ');

export const badgeWidth = (text: string): number => Math.max(18, text.length * 7 + 8);

/** Where a badge stands relative to its projected point. */
export function badgeOffset(lane: number): Point {
  return { x: ROUTE_BADGE.dx, y: ROUTE_BADGE.dy - lane * ROUTE_BADGE.lane };
}

/** The dashed line's flat points: none for a route of fewer than two points. */
export function routeLine(route: MapRoute, project: (p: Point) => Point): number[] {
  if (route.points.length < 2) return [];
  const line: number[] = [];
  for (const { point } of route.points) {
    const q = project(point);
    line.push(q.x, q.y);
  }
  return line;
}
