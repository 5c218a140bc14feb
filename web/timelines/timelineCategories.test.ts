import { describe, expect, it } from 'vitest';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline, TimelineCategory } from '../model/registryRecords';
import { appendCategory, nextCategory, removeCategory, updateCategory } from './timelineCategories';

function timeline(): Timeline {
  const base = newTimeline('c', 'Oś');
  const categories: TimelineCategory[] = [
    { name: 'Trop', color: '#c0392b' },
    { name: 'Świadek', color: '#2980b9' },
  ];
  const events = [
    { ...newTimelineItem(1000, 'Trop', '#c0392b'), id: 'x' },
    { ...newTimelineItem(2000, 'Świadek', '#2980b9'), id: 'y' },
    { ...newTimelineItem(3000, 'Trop', '#c0392b'), id: 'z' },
  ];
  return { ...base, categories, events, updatedAt: 0 };
}

describe('updateCategory', () => {
  it.each([
    ["another category's name", { name: 'Świadek' }],
    ["another category's name with spaces around", { name: '  Świadek ' }],
    ['blanks', { name: '   ' }],
    ['the same name and colour', { name: ' Trop', color: '#c0392b' }],
  ])('changes nothing when renamed to %s', (_, patch) => {
    expect(updateCategory(timeline(), 0, patch)).toBeNull();
  });

  it('renames the category and every item of it, trimmed, and gives them its colour', () => {
    const before = timeline();
    const after = updateCategory(before, 0, { name: ' Poszlaka ' });
    expect(after?.categories).toEqual([
      { name: 'Poszlaka', color: '#c0392b' },
      { name: 'Świadek', color: '#2980b9' },
    ]);
    expect(after?.events.map((item) => `${item.id} ${item.category} ${item.color}`)).toEqual([
      'x Poszlaka #c0392b',
      'y Świadek #2980b9',
      'z Poszlaka #c0392b',
    ]);
    expect(after?.events[1]).toBe(before.events[1]);
    expect(after?.updatedAt).toBeGreaterThan(0);
    expect(before.categories[0].name).toBe('Trop');
  });

  it('recolours the items of the category', () => {
    const after = updateCategory(timeline(), 1, { color: '#2ecc71' });
    expect(after?.events.map((item) => item.color)).toEqual(['#c0392b', '#2ecc71', '#c0392b']);
  });
});

describe('new categories', () => {
  const named = (count: number): TimelineCategory[] =>
    Array.from({ length: count }, (_, i) => ({ name: `Kategoria ${i + 1}`, color: '#000000' }));

  it('follows "Kategoria 1" … "Kategoria 10" with "Kategoria 11" in the palette colour of ten', () => {
    expect(nextCategory(named(10))).toEqual({ name: 'Kategoria 11', color: '#e74c3c' });
  });

  it('follows the default five with "Kategoria 6" in #1abc9c', () => {
    const defaults = newTimeline('c').categories;
    expect(defaults).toHaveLength(5);
    expect(nextCategory(defaults)).toEqual({ name: 'Kategoria 6', color: '#1abc9c' });
  });

  it('skips the names taken', () => {
    const taken = [{ name: 'Kategoria 2', color: '#000' }, { name: 'Kategoria 3', color: '#000' }];
    expect(nextCategory(taken).name).toBe('Kategoria 4');
  });

  it('adds nothing at fifty categories', () => {
    const full = { ...timeline(), categories: named(50) };
    expect(appendCategory(full)).toBe(full);
    expect(appendCategory(timeline()).categories).toHaveLength(3);
  });

  it('removes a category with its items keeping their name and colour, but never the last one', () => {
    const after = removeCategory(timeline(), 0);
    expect(after.categories.map((category) => category.name)).toEqual(['Świadek']);
    expect(after.events.map((item) => item.category)).toEqual(['Trop', 'Świadek', 'Trop']);
    expect(removeCategory(after, 0)).toBe(after);
  });
});
