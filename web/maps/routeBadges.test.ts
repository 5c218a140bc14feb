import { describe, expect, it } from 'vitest';
import { badgeOffset, badgeText, badgeWidth, personRouteLanes, routeBadges, routeLine, type MapRoute } from './routeBadges';

const route = (...points: [number, number][]): MapRoute => ({
  points: points.map(([x, y], i) => ({ point: { x, y }, label: i + 1, time: i * 60_000 })),
});

describe('route badges', () => {
  it('shows a revisited place as one badge "1, 3"', () => {
    const badges = routeBadges(route([0, 0], [10, 10], [0, 0]));
    expect(badges.map(badgeText)).toEqual(['1, 3', '2']);
    expect(badges[0].times).toEqual([0, 120_000]);
    expect(badgeWidth('1, 3')).toBe(36);
    expect(badgeWidth('2')).toBe(18);
  });

  it('gives a one-point route its badge and no line', () => {
    const identity = (p: { x: number; y: number }) => p;
    expect(routeBadges(route([5, 5])).map(badgeText)).toEqual(['1']);
    expect(routeLine(route([5, 5]), identity)).toEqual([]);
    expect(routeLine(route([5, 5], [7, 9]), identity)).toEqual([5, 5, 7, 9]);
  });

  it('lifts the badge of a second person passing the same place by 22 px', () => {
    const routes = [route([0, 0], [10, 10], [0, 0]), route([20, 20], [0, 0]), route([0, 0])];
    const lanes = personRouteLanes(routes);
    const first = routeBadges(routes[0], lanes[0]).find((b) => b.point.x === 0)!;
    const second = routeBadges(routes[1], lanes[1]).find((b) => b.point.x === 0)!;
    const third = routeBadges(routes[2], lanes[2]).find((b) => b.point.x === 0)!;
    expect([first.lane, second.lane, third.lane]).toEqual([0, 1, 2]);
    expect(badgeOffset(first.lane)).toEqual({ x: 16, y: -36 });
    expect(badgeOffset(second.lane).y - badgeOffset(first.lane).y).toBe(-22);
    expect(routeBadges(routes[1], lanes[1]).find((b) => b.point.x === 20)!.lane).toBe(0);
  });
});
