import { describe, expect, it } from 'vitest';
import type { Person } from '../model/registryRecords';
import { newPerson } from '../model/recordFactories';
import { eventEl } from './cardFixtures';
import {
  corkEventLayout,
  eventCardText,
  eventPersonsLine,
  fitFontSize,
  paperEventLayout,
  timeNeedsOwnLine,
  type EventCardText,
} from './eventCardLayout';

const at = (day: number, hours: number, minutes = 0) => new Date(2024, 2, day, hours, minutes).getTime();
const ALL_FIELDS = ['when', 'place', 'persons', 'description'];
const LONG = 'Świadkowie widzieli dwa samochody odjeżdżające spod banku w stronę autostrady, jeden bez tablic rejestracyjnych.';

function text(start: number | null, end: number | null, description = LONG): EventCardText {
  return eventCardText({ title: 'Napad na bank', start, end, description }, '🏪 Bank Fleeca', 'Anna Nowak, Jan Kowalski');
}

describe('eventCardText', () => {
  it.each([
    ['no start', null, null, 'Bez daty', ''],
    ['a start alone', at(7, 22), null, '07.03.2024', '22:00'],
    ['an end on the same day', at(7, 9), at(7, 11, 30), '07.03.2024', '09:00–11:30'],
    ['an end on another day', at(7, 22), at(8, 2), '07.03.2024', '22:00–08.03 02:00'],
  ])('%s', (_name, start, end, date, time) => {
    expect(eventCardText({ title: '', start, end, description: '' }, '', '')).toMatchObject({ date, time, title: 'Wydarzenie' });
  });

  it('cuts a description of 120 characters to 89 and "…"', () => {
    const description = eventCardText({ title: ' T ', start: null, end: null, description: 'a'.repeat(120) }, '', '').description;
    expect(description).toBe(`${'a'.repeat(89)}…`);
  });

  it('names the existing persons, the first 4 and how many more', () => {
    const persons: Record<string, Person> = {};
    for (const [id, firstName] of [['a', 'Ala'], ['b', 'Bo'], ['c', 'Cyd'], ['d', 'Di'], ['e', 'Ed'], ['f', 'Flo']]) {
      persons[id] = { ...newPerson({ firstName, lastName: '' }), id };
    }
    expect(eventPersonsLine(['a', 'gone', 'b', 'c'], persons)).toBe('Ala, Bo, Cyd');
    expect(eventPersonsLine(['a', 'b', 'c', 'd', 'e', 'f'], persons)).toBe('Ala, Bo, Cyd, Di +2');
  });
});

describe('date and time sizes', () => {
  it.each([
    ['an empty text keeps the base', 20, '', 0.62, 232, 20],
    ['a short text keeps the base', 20, '07.03.2024', 0.62, 232, 20],
    ['a long text shrinks to fit', 20, '07.03.2024', 0.62, 62, 10],
    ['never below 6', 20, '07.03.2024', 0.62, 10, 6],
  ])('fitFontSize: %s', (_name, base, value, ratio, width, expected) => {
    expect(fitFontSize(base, value, ratio, width)).toBeCloseTo(expected, 9);
  });

  it.each([
    ['no time', '07.03.2024', '', false],
    ['a start time fits beside the date', '07.03.2024', '22:00', false],
    ['a range does not', '07.03.2024', '09:00–11:30', true],
  ])('timeNeedsOwnLine: %s', (_name, date, time, expected) => {
    expect(timeNeedsOwnLine(date, time, 20, 0.6, 232)).toBe(expected);
  });
});

describe('paperEventLayout', () => {
  const card = (height = 190) => eventEl({ width: 260, height, shown: ALL_FIELDS });

  it('a start alone: date and time share the line, rows at 74, 112, 130, the description from 150 to 176', () => {
    const layout = paperEventLayout(card(), text(at(7, 22), null));
    expect(layout.date).toEqual({ x: 14, y: 38, size: 20 });
    expect(layout.time).toEqual({ x: 14, y: 38, size: 20, align: 'right' });
    expect(layout.rows.map((r) => [r.key, r.y, r.height])).toEqual([
      ['title', 74, 38],
      ['place', 112, null],
      ['persons', 130, null],
    ]);
    expect(layout.description).toEqual({ x: 14, y: 150, width: 232, height: 26 });
    expect(layout.more).toBeNull();
  });

  it('an end on the same day: the time on its own line, everything 23 lower, the description gone and "…"', () => {
    const layout = paperEventLayout(card(), text(at(7, 9), at(7, 11, 30)));
    expect(layout.time).toEqual({ x: 14, y: 61, size: 20, align: 'left' });
    expect(layout.rows.map((r) => [r.key, r.y])).toEqual([
      ['title', 97],
      ['place', 135],
      ['persons', 153],
    ]);
    expect(layout.description).toBeNull();
    expect(layout.more).toEqual({ x: 226, y: 164 });
  });

  it('a short card drops rows from the bottom and shows "…"', () => {
    const layout = paperEventLayout(card(120), text(at(7, 22), null, ''));
    expect(layout.rows.map((r) => [r.key, r.y, r.height])).toEqual([['title', 74, 32]]);
    expect(layout.more).toEqual({ x: 226, y: 94 });
  });

  it('a new card shows title and description only, from the top', () => {
    const layout = paperEventLayout(eventEl(), text(at(7, 22), null));
    expect(layout.date).toBeNull();
    expect(layout.time).toBeNull();
    expect(layout.rows.map((r) => [r.key, r.y])).toEqual([['title', 44]]);
    expect(layout.description).toEqual({ x: 14, y: 84, width: 232, height: 92 });
  });
});

describe('corkEventLayout', () => {
  const card = eventEl({ width: 260, height: 190, shown: ALL_FIELDS });

  it('a start alone: every row fits, the description last', () => {
    const layout = corkEventLayout(card, text(at(7, 22), null));
    expect(layout.date).toEqual({ x: 14, y: 8, size: 26 });
    expect(layout.time).toMatchObject({ y: 8, align: 'right' });
    expect(layout.ruleY).toBe(40);
    expect(layout.rows.map((r) => [r.key, r.y, r.height])).toEqual([
      ['title', 50, 50],
      ['place', 100, null],
      ['persons', 122, null],
      ['description', 144, 32],
    ]);
    expect(layout.more).toBeNull();
  });

  it('a range on its own line pushes the description off and shows "…"', () => {
    const layout = corkEventLayout(card, text(at(7, 9), at(7, 11, 30)));
    expect(layout.time?.align).toBe('left');
    expect(layout.time?.y).toBeCloseTo(35.3, 9);
    expect(layout.ruleY).toBeCloseTo(67.3, 9);
    expect(layout.rows.map((r) => r.key)).toEqual(['title', 'place', 'persons']);
    expect(layout.more).toEqual({ x: 226, y: 162 });
  });
});
