import { describe, expect, it } from 'vitest';
import type { TimelineItem } from '../model/registryRecords';
import {
  compareItems,
  endHandleId,
  itemIdOfEndHandle,
  itemLabelText,
  itemLabelWidth,
  itemsInRect,
  layoutTimelineItems,
  packLanes,
  timelineAxisY,
} from './timelineLayout';

/** A view of 1000 ms on 1000 px: one px per ms. */
const VIEW = { start: 0, end: 1000 };

function item(id: string, start: number, patch: Partial<TimelineItem> = {}): TimelineItem {
  return { id, start, end: null, title: 'Wydarzenie', description: '', category: 'Inne', color: '#95a5a6', imageId: null, ...patch };
}

const lanesOf = (layout: ReturnType<typeof layoutTimelineItems>) =>
  Object.fromEntries(layout.map((entry) => [entry.event.id, entry.label?.y ?? null]));

describe('labels', () => {
  it.each([
    ['a 30-character title', 'x'.repeat(30), `${'x'.repeat(27)}…`],
    ['a 28-character title', 'y'.repeat(28), 'y'.repeat(28)],
    ['an empty title', '   ', 'Bez tytułu'],
    ['a padded title', '  Spotkanie ', 'Spotkanie'],
  ])('shows %s', (_label, title, shown) => {
    expect(itemLabelText(title)).toBe(shown);
  });

  it('counts UTF-16 code units', () => {
    expect(itemLabelText('😀'.repeat(15))).toBe(`${'😀'.repeat(13)}\ud83d…`);
  });

  it.each([
    ['Spotkanie', false, Math.round(9 * 7.4) + 14],
    ['Spotkanie', true, Math.round(12 * 7.4) + 14],
    ['x'.repeat(40), true, 200],
  ])('makes the label of %s (mirrored: %s) %d px wide', (title, mirrored, width) => {
    expect(itemLabelWidth(title, mirrored)).toBe(width);
  });
});

describe('lanes', () => {
  const pack = (entries: [number, number][], lanes: number) =>
    packLanes(entries, lanes, ([left]) => left, ([, right]) => right);

  it('shares a lane only when the gap is more than 6 px', () => {
    expect(pack([[0, 100], [106, 200], [107, 300]], 3)).toEqual([0, 1, 0]);
  });

  it('gives -1 when every lane is taken', () => {
    expect(pack([[0, 100], [10, 100], [20, 100]], 2)).toEqual([0, 1, -1]);
    expect(pack([[0, 100]], 0)).toEqual([-1]);
  });

  it.each([
    [100, 55, 1],
    [65, 36, 0],
    [200, 110, 3],
  ])('a canvas %d px high has its axis at %d and %d label lanes', (height, axis, lanes) => {
    expect(timelineAxisY(height)).toBe(axis);
    const many = Array.from({ length: 6 }, (_, i) => item(`p${i}`, 500));
    const shown = new Set(layoutTimelineItems(many, VIEW, 1000, height).map((entry) => entry.label?.y));
    shown.delete(undefined);
    expect(shown.size).toBe(lanes);
  });

  it('puts the smaller id of two points at one time in lane 0', () => {
    const layout = layoutTimelineItems([item('b', 500), item('a', 500)], VIEW, 1000, 200);
    const axis = timelineAxisY(200);
    expect(lanesOf(layout)).toEqual({ a: axis - 37, b: axis - 37 - 26 });
    expect(layout.map((entry) => entry.event.id)).toEqual(['a', 'b']);
  });

  it('does not let two point labels exactly 6 px apart share a lane', () => {
    const width = itemLabelWidth('Wydarzenie', false);
    const layout = layoutTimelineItems([item('a', 300), item('b', 300 + width + 6), item('c', 300 + 2 * width + 13)], VIEW, 1000, 200);
    const axis = timelineAxisY(200);
    expect(lanesOf(layout)).toEqual({ a: axis - 37, b: axis - 63, c: axis - 37 });
  });
});

describe('layout', () => {
  it('places a labelled point, a dot-only point and a range bar', () => {
    const height = 100;
    const axis = timelineAxisY(height);
    const w = itemLabelWidth('Wydarzenie', false);
    const layout = layoutTimelineItems(
      [item('r', 100, { end: 400 }), item('p', 200), item('q', 205)],
      VIEW,
      1000,
      height,
    );
    expect(layout).toEqual([
      { event: expect.objectContaining({ id: 'p' }), kind: 'point', x: 200, width: 0,
        label: { x: 200 - w / 2, y: axis - 37, width: w, height: 22 },
        box: { x: 200 - w / 2, y: axis - 37, width: w, height: 44 } },
      { event: expect.objectContaining({ id: 'q' }), kind: 'point', x: 205, width: 0, label: null,
        box: { x: 198, y: axis - 7, width: 14, height: 14 } },
      { event: expect.objectContaining({ id: 'r' }), kind: 'range', x: 100, width: 300,
        label: { x: 100, y: axis + 22, width: 300, height: 16 },
        box: { x: 100, y: axis + 22, width: 300, height: 16 } },
    ]);
  });

  it('reserves room for the title of a short bar and draws a bar without a lane in lane 0', () => {
    const height = 100; // axis 55, ranges from 77: one lane
    const layout = layoutTimelineItems(
      [item('a', 100, { end: 101 }), item('b', 150, { end: 600 })],
      VIEW,
      1000,
      height,
    );
    expect(layout.map((entry) => [entry.event.id, entry.box.y, entry.width])).toEqual([
      ['a', 77, 4],
      ['b', 77, 450],
    ]);
    const taller = layoutTimelineItems([item('a', 100, { end: 101 }), item('b', 150, { end: 600 })], VIEW, 1000, 200);
    expect(taller.map((entry) => entry.box.y)).toEqual([132, 154]);
  });

  it.each([
    ['a point 220 px left of the view', item('x', -220), false],
    ['a point 219 px left of it', item('x', -219), true],
    ['a point 220 px right of it', item('x', 1220), false],
    ['a range ending 220 px left of it', item('x', -500, { end: -220 }), false],
    ['a range ending 219 px left of it', item('x', -500, { end: -219 }), true],
    ['a range starting 220 px right of it', item('x', 1220, { end: 1500 }), false],
    ['a range over the whole view', item('x', -5000, { end: 5000 }), true],
  ])('culls %s: laid out %s', (_label, entry, kept) => {
    expect(layoutTimelineItems([entry], VIEW, 1000, 300)).toHaveLength(kept ? 1 : 0);
  });

  it('finds the items whose boxes meet a rectangle, edges included', () => {
    const layout = layoutTimelineItems([item('p', 500), item('r', 100, { end: 300 })], VIEW, 1000, 65);
    // p is a dot at (493, 29, 14, 14); r a bar at (100, 58, 200, 16).
    expect(itemsInRect(layout, { x: 507, y: 43, width: 10, height: 10 })).toEqual(['p']);
    expect(itemsInRect(layout, { x: 508, y: 43, width: 10, height: 10 })).toEqual([]);
    expect(itemsInRect(layout, { x: 0, y: 0, width: 1000, height: 65 })).toEqual(['p', 'r']);
  });
});

describe('ids and order', () => {
  it('names end handles and reads them back', () => {
    expect(endHandleId('abc')).toBe('end:abc');
    expect(itemIdOfEndHandle(endHandleId('end:abc'))).toBe('end:abc');
  });

  it('orders by start, then id by code units', () => {
    const items = [item('b', 5), item('a', 5), item('Z', 5), item('c', 1)];
    expect([...items].sort(compareItems).map((entry) => entry.id)).toEqual(['c', 'Z', 'a', 'b']);
  });
});
