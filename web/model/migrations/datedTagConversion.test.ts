import { describe, expect, it } from 'vitest';
import {
  convertDatedTagsToEvents,
  mergeDatedTagConversion,
  stripDatedTags,
  type DatedTagData,
} from './datedTagConversion';
import { cleanTitle, firstCleanLine } from './datedTags';
import type { Board, BoardElement } from '../boardRecords';
import type { CaseEvent, Timeline } from '../registryRecords';
import { newBoard, newCaseEvent, newTimeline, newTimelineItem } from '../recordFactories';
import { newConnection, newNote, newPersonCard, newPlaceCard } from '../elementFactories';

const NOW = 1_700_000_000_000;
const T1 = Date.UTC(2024, 4, 1, 12, 0);
const T2 = Date.UTC(2024, 4, 2, 18, 30);

const everyoneExists = { person: () => true, place: () => true };

function boardWith(elements: BoardElement[], id = 'B'): Board {
  return { ...newBoard('case-1', 'Tablica'), id, elements };
}

const note = (id: string, text: string, patch: Partial<BoardElement> = {}) =>
  ({ ...newNote({ x: 0, y: 0 }, 'courier-prime'), id, text, ...patch }) as BoardElement;

const data = (patch: Partial<DatedTagData>): DatedTagData => ({ boards: [], maps: [], timelines: [], events: [], ...patch });

describe('title cleaning', () => {
  it.each([
    ['Spotkanie #1.5.2024 12:00 w barze', 'Spotkanie w barze'],
    ['Napad (#01.05.2024  9:05) [ ]', 'Napad'],
    ['x#1.5.2024 12:00', 'x#1.5.2024 12:00'],
    ['#1.5.2024 12:00a', '#1.5.2024 12:00a'],
    ['#1.5.2024 12:00 #2.5.2024 18:30', ''],
    ['  dwa   słowa ', 'dwa słowa'],
  ])('cleanTitle(%j)', (text, clean) => {
    expect(cleanTitle(text)).toBe(clean);
  });

  it('takes the first line that is not empty after cleaning', () => {
    expect(firstCleanLine('#1.5.2024 12:00\n\n  Bar Vanilla #2.5.2024 18:30\nreszta')).toBe('Bar Vanilla');
    expect(firstCleanLine(undefined)).toBe('');
  });
});

describe('convertDatedTagsToEvents', () => {
  it('a note with one person, one place and two tags makes two events; a second person joins them', () => {
    const tagged = { mentions: ['anna'], places: ['bar'], times: [T1, T2] };
    const b = boardWith([
      note('n1', '#1.5.2024 12:00\nWizyta w barze', tagged),
      note('n2', 'Inna notatka', { ...tagged, mentions: ['jan'] }),
    ]);
    const result = convertDatedTagsToEvents(data({ boards: [b] }), everyoneExists, NOW);
    expect(result.left).toBe(0);
    expect(result.events).toHaveLength(2);
    expect(result.events.map((e) => [e.title, e.start, e.placeId, e.personIds])).toEqual([
      ['Wizyta w barze', T1, 'bar', ['anna', 'jan']],
      ['Wizyta w barze', T2, 'bar', ['anna', 'jan']],
    ]);
    expect(result.events[0]).toMatchObject({ caseId: 'case-1', end: null, createdAt: NOW, updatedAt: NOW });
    expect(result.boards[0].elements.every((e) => !('times' in e))).toBe(true);
  });

  it('a timeline item with a mention and a place but no times makes one event at its start', () => {
    const item = { ...newTimelineItem(T1, 'Inne'), title: 'Pościg', mentions: ['anna'], places: ['bar'] };
    const tl: Timeline = { ...newTimeline('case-1'), events: [item] };
    const result = convertDatedTagsToEvents(data({ timelines: [tl] }), everyoneExists, NOW);
    expect(result.events.map((e) => [e.title, e.start])).toEqual([['Pościg', T1]]);
    expect(result.timelines).toEqual([]);
  });

  it('a stay whose person is gone makes no event, and the tag is still removed', () => {
    const b = boardWith([note('n1', 'x', { mentions: ['gone'], places: ['bar'], times: [T1] })]);
    const result = convertDatedTagsToEvents(data({ boards: [b] }), { person: (id) => id !== 'gone', place: () => true }, NOW);
    expect(result.events).toEqual([]);
    expect(result.boards[0].elements[0]).not.toHaveProperty('times');
  });

  it('a title of tags only becomes "Pobyt"; a later stay with a title renames it', () => {
    const b = boardWith([
      note('n1', '#1.5.2024 12:00', { mentions: ['anna'], places: ['bar'], times: [T1] }),
      note('n2', 'Kolacja', { mentions: ['jan'], places: ['bar'], times: [T1] }),
    ]);
    const first = convertDatedTagsToEvents(data({ boards: [{ ...b, elements: [b.elements[0]] }] }), everyoneExists, NOW);
    expect(first.events[0].title).toBe('Pobyt');
    expect(convertDatedTagsToEvents(data({ boards: [b] }), everyoneExists, NOW).events[0].title).toBe('Kolacja');
  });

  it('joins an existing event by case, time and place without changing the input', () => {
    const existing: CaseEvent = { ...newCaseEvent('case-1', { start: T1, placeId: 'bar', title: 'Pobyt', personIds: ['anna'] }), updatedAt: 5 };
    const b = boardWith([note('n1', 'Kolacja', { mentions: ['jan'], places: ['bar'], times: [T1] })]);
    const result = convertDatedTagsToEvents(data({ boards: [b], events: [existing] }), everyoneExists, NOW);
    expect(result.events).toEqual([{ ...existing, personIds: ['anna', 'jan'], title: 'Kolacja', updatedAt: NOW }]);
    expect(existing.personIds).toEqual(['anna']);
    const merged = mergeDatedTagConversion(data({ boards: [b], events: [existing] }), result);
    expect(merged.events).toEqual(result.events);
    expect(merged.boards[0].elements[0]).not.toHaveProperty('times');
  });

  it('at the event limit the stay counts as left and its item keeps its times; other cases still convert', () => {
    const full = Array.from({ length: 5000 }, (_, i) => newCaseEvent('case-1', { id: `e${i}` }));
    const tagged = { mentions: ['anna'], places: ['bar'], times: [T1] };
    const b = boardWith([note('n1', 'Pełne', tagged), note('n2', 'Bez tagów', { times: [T2] })]);
    const other = { ...boardWith([note('n3', 'Inne quovra', tagged)], 'B2'), caseId: 'case-2' };
    const result = convertDatedTagsToEvents(data({ boards: [b, other], events: full }), everyoneExists, NOW);
    expect(result.left).toBe(1);
    expect(result.events.map((e) => e.caseId)).toEqual(['case-2']);
    const [kept, stripped] = result.boards[0].elements;
    expect(kept).toMatchObject({ id: 'n1', times: [T1] });
    expect(stripped).not.toHaveProperty('times');
  });

  it('a thread between a person card and a place card makes a stay titled with its whole label', () => {
    const person = { ...newPersonCard({ x: 0, y: 0 }, 'anna'), id: 'pc' };
    const place = { ...newPlaceCard({ x: 0, y: 0 }, 'bar'), id: 'pl' };
    const thread = { ...newConnection('pl', 'pc'), id: 't', label: 'Widziana\n#1.5.2024 12:00 przy barze', times: [T1] };
    const result = convertDatedTagsToEvents(data({ boards: [boardWith([person, place, thread])] }), everyoneExists, NOW);
    expect(result.events.map((e) => [e.title, e.personIds, e.placeId])).toEqual([['Widziana przy barze', ['anna'], 'bar']]);
  });

  it('a thread from a person card to a place pin inside a map window finds the place', () => {
    const person = { ...newPersonCard({ x: 0, y: 0 }, 'anna'), id: 'pc' };
    const win = { id: 'w', kind: 'mapWindow', mapId: 'M', view: { center: { x: 0, y: 0 }, zoom: 0 }, x: 0, y: 0, width: 1, height: 1, rotation: 0, z: 0 } as BoardElement;
    const thread = { ...newConnection('pc', 'w'), id: 't', toItem: 'place:bar', times: [T1] };
    const result = convertDatedTagsToEvents(data({ boards: [boardWith([person, win, thread])] }), everyoneExists, NOW);
    expect(result.events.map((e) => [e.personIds, e.placeId])).toEqual([[['anna'], 'bar']]);
  });
});

describe('stripDatedTags', () => {
  it('removes times everywhere and keeps untouched documents as the same objects', () => {
    const clean = boardWith([note('n1', 'a')], 'clean');
    const tagged = boardWith([note('n2', 'b', { times: [T1] }), note('n3', 'c')], 'tagged');
    const result = stripDatedTags({ boards: [clean, tagged], other: 1 });
    expect(result.boards![0]).toBe(clean);
    expect(result.boards![1].elements[0]).not.toHaveProperty('times');
    expect(result.boards![1].elements[1]).toBe(tagged.elements[1]);
    expect(result.other).toBe(1);
  });
});
