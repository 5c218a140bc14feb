import { describe, expect, it } from 'vitest';
import { newCaseEvent, newMap, newPlace } from '../model/recordFactories';
import type { BasemapId, CaseEvent, MapShape, Place } from '../model/registryRecords';
import {
  countedStays,
  filterTimes,
  personRoutes,
  personStays,
  pointsLabel,
  ROUTE_PALETTE,
  routeColor,
  routeRows,
  shapeRoute,
  shapesVisibleAt,
} from './personRoutes';

const event = (id: string, patch: Partial<CaseEvent>): CaseEvent => ({
  ...newCaseEvent('c1'),
  start: 1000,
  placeId: 'p1',
  personIds: ['a'],
  createdAt: 1,
  ...patch,
  id,
});

const place = (id: string, x: number, basemap: BasemapId = 'main'): Place => ({
  ...newPlace({ name: id, location: { basemap, point: { x, y: 0 } } }),
  id,
});

const marker = (id: string, x: number): MapShape => ({ id, kind: 'marker', point: { x, y: 0 }, color: '#000' }) as MapShape;

describe('personStays', () => {
  it.each([
    [
      'two persons of one event in personIds order',
      [event('e1', { personIds: ['b', 'a'] })],
      ['b@e1', 'a@e1'],
    ],
    [
      'equal starts by createdAt, then by id',
      [event('e3', { createdAt: 2 }), event('e2', { createdAt: 1 }), event('e1', { createdAt: 2 })],
      ['a@e2', 'a@e1', 'a@e3'],
    ],
    [
      'by start first; undated, placeless and other cases left out',
      [
        event('e1', { start: 3000 }),
        event('e2', { start: 2000 }),
        event('e3', { start: null }),
        event('e4', { placeId: null }),
        { ...event('e5', {}), caseId: 'c2' },
      ],
      ['a@e2', 'a@e1'],
    ],
  ])('%s', (_name, events, expected) => {
    expect(personStays('c1', [...events]).map((s) => `${s.personId}@${s.eventId}`)).toEqual(expected);
  });

  it('keeps the cached list while the stays stay equal', () => {
    const events = { e1: event('e1', {}) };
    const first = personStays('c1', events);
    expect(personStays('c1', { e1: { ...events.e1, title: 'inny' } })).toBe(first);
    expect(personStays('c1', { e1: { ...events.e1, start: 5 } })).not.toBe(first);
  });
});

describe('rows and routes', () => {
  const places = { p1: place('p1', 10), p2: place('p2', 20), hidden: place('hidden', 30), far: place('far', 40, 'cayo') };
  const map = { ...newMap('c1'), placeIds: ['p1', 'p2', 'far'] };
  const names: Record<string, string> = { l: 'Lech', m: 'Marek', ł: 'Łukasz', h: 'Hania' };
  const events = [
    event('e1', { start: 100, placeId: 'p1', personIds: ['m', 'ł', 'l'] }),
    event('e2', { start: 200, placeId: 'p1', personIds: ['ł'] }),
    event('e3', { start: 300, placeId: 'p2', personIds: ['ł'] }),
    event('e4', { start: 400, placeId: 'hidden', personIds: ['h'] }),
    event('e5', { start: 500, placeId: 'far', personIds: ['h'] }),
    event('e6', { start: 600, placeId: 'p2', personIds: ['gone'] }),
  ];
  const stays = countedStays(personStays('c1', events), map, (id) => id in names, places);
  const rows = routeRows(stays, (id) => names[id]);

  it('gives rows in Polish order with counts of stays, none for hidden places', () => {
    expect(rows.map((r) => [r.name, r.count])).toEqual([
      ['Lech', 1],
      ['Łukasz', 3],
      ['Marek', 1],
    ]);
  });

  it.each([
    [null, [10, 10, 20]],
    [250, [10, 10]],
    [99, []],
  ])('with the filter at %s the route ends at the last earlier stay', (until, xs) => {
    const routes = personRoutes(rows, stays, ['ł'], places, until);
    expect(routes.flatMap((r) => r.points.map((p) => p.point.x))).toEqual(xs);
    if (xs.length > 0) expect(routes[0].points.map((p) => p.label)).toEqual(xs.map((_x, i) => i + 1));
  });

  it('draws the ticked persons in row order', () => {
    expect(personRoutes(rows, stays, ['m', 'l'], places, null).map((r) => r.personId)).toEqual(['l', 'm']);
  });
});

describe('routeColor', () => {
  it('gives one palette colour per id, the same each time', () => {
    expect(routeColor('abc')).toBe(routeColor('abc'));
    expect(ROUTE_PALETTE).toContain(routeColor('abc'));
    // 'a' = 97 → 97 mod 8 = 1; 'b' = 98 → 2
    expect([routeColor('a'), routeColor('b'), routeColor('')]).toEqual([ROUTE_PALETTE[1], ROUTE_PALETTE[2], ROUTE_PALETTE[0]]);
  });

  it('wraps to a signed 32-bit value', () => {
    const id = 'z'.repeat(40);
    let h = 0;
    for (const ch of id) h = (Math.imul(h, 31) + ch.charCodeAt(0)) | 0;
    expect(routeColor(id)).toBe(ROUTE_PALETTE[Math.abs(h) % 8]);
  });
});

describe('the time filter', () => {
  const map = { shapes: [marker('s1', 1), marker('free', 2), marker('s3', 3), marker('s2', 4)] };
  const times = new Map([
    ['s1', 200],
    ['s3', 100],
    ['s2', 100],
  ]);

  it.each([
    [50, ['free'], []],
    [100, ['free', 's3', 's2'], [3, 4]],
    [500, ['s1', 'free', 's3', 's2'], [3, 4, 1]],
  ])('at %s shows %j and routes through %j', (until, visible, xs) => {
    expect([...shapesVisibleAt(map, times, until)].sort()).toEqual([...visible].sort());
    const route = shapeRoute(map, times, until);
    expect(route.points.map((p) => p.point.x)).toEqual(xs);
    expect(route.points.map((p) => p.label)).toEqual(xs.map((_x, i) => i + 1));
  });

  it('merges the times distinct and ascending', () => {
    expect(filterTimes([300, 100], [100, 200, 50])).toEqual([50, 100, 200, 300]);
  });
});

describe('pointsLabel', () => {
  it.each([
    [1, '1 punkt'],
    [2, '2 punkty'],
    [5, '5 punktów'],
    [12, '12 punktów'],
    [22, '22 punkty'],
    [114, '114 punktów'],
    [0, '0 punktów'],
  ])('%i → %s', (n, text) => {
    expect(pointsLabel(n)).toBe(text);
  });
});
