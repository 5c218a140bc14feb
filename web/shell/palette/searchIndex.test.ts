import { describe, expect, it } from 'vitest';
import type { Board, BoardElement } from '../../model/boardRecords';
import { newConnection, newHeading, newNote, newPhoto, newRecording } from '../../model/elementFactories';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace, newTimeline } from '../../model/recordFactories';
import { buildSearchIndex, type SearchSnapshot } from './buildSearchIndex';
import { matchRank, rankedMatches, searchIndex } from './searchMatch';
import { searchLabel, squashSpaces } from './searchText';
import type { SearchEntry, SearchResult } from './searchTypes';

function byId<T extends { id: string }>(...records: T[]): Record<string, T> {
  return Object.fromEntries(records.map((record) => [record.id, record]));
}

function snapshot(patch: Partial<SearchSnapshot> = {}): SearchSnapshot {
  return { cases: [], boards: {}, maps: {}, timelines: {}, persons: {}, places: {}, events: {}, commands: [], ...patch };
}

function withElements(board: Board, elements: BoardElement[]): Board {
  return { ...board, elements };
}

const labels = (results: readonly SearchResult[]) => results.map((result) => result.label);

describe('text preparation', () => {
  it.each([
    ['  a \t b\n\nc  ', 'a b c'],
    ['', ''],
    [' \n ', ''],
  ])('squashSpaces(%j) is %j', (text, squashed) => {
    expect(squashSpaces(text)).toBe(squashed);
  });

  it('cuts a label past 80 characters to 79 and an ellipsis', () => {
    expect(searchLabel('x'.repeat(80))).toBe('x'.repeat(80));
    const cut = searchLabel('y'.repeat(100));
    expect(cut).toBe(`${'y'.repeat(79)}…`);
    expect(Array.from(cut)).toHaveLength(80);
  });
});

describe('matchRank', () => {
  it.each<[string, string, 0 | 1 | 2 | null]>([
    ['anna nowak', 'ann', 0],
    ['joanna kowal', 'ann', 2],
    ['anna nowak', 'nowak', 1],
    ['xabc abc', 'abc', 2],
    ['a-abc', 'abc', 1],
    ['a(abc', 'abc', 1],
    ['a/abc', 'abc', 1],
    ['a_abc', 'abc', 1],
    ['anna', 'zz', null],
  ])('in %j the query %j ranks %s', (text, query, rank) => {
    expect(matchRank(text, query)).toBe(rank);
  });
});

describe('rankedMatches', () => {
  const entry = (text: string): SearchEntry => ({ result: { kind: 'case', id: text, label: text }, text });

  it('lists rank 0 before 1 before 2 and keeps index order inside a rank', () => {
    const entries = ['xab', 'y ab', 'ab2', 'zab', 'ab1', 'w-ab'].map(entry);
    expect(labels(rankedMatches(entries, 'ab', 6))).toEqual(['ab2', 'ab1', 'y ab', 'w-ab', 'xab', 'zab']);
  });

  it('stops scanning once n results of rank 0 are found', () => {
    const unread: SearchEntry = {
      result: { kind: 'case', id: 'late', label: 'late' },
      get text(): string {
        throw new Error('read past the sixth result of rank 0');
      },
    };
    const entries = ['x ab', 'ab1', 'ab2', 'ab3', 'ab4', 'ab5', 'ab6'].map(entry);
    expect(labels(rankedMatches([...entries, unread], 'ab', 6))).toEqual(['ab1', 'ab2', 'ab3', 'ab4', 'ab5', 'ab6']);
    expect(labels(rankedMatches(entries.slice(0, 3), 'ab', 2))).toEqual(['ab1', 'ab2']);
  });
});

describe('searchIndex', () => {
  it('ranks Anna before Joanna for "ann" and finds Anna by her last name', () => {
    const anna = newPerson({ firstName: 'Anna', lastName: 'Nowak' });
    const joanna = newPerson({ firstName: 'Joanna', lastName: 'Kowal' });
    // Joanna comes first in the store: the rank, not the order, puts Anna first.
    const index = buildSearchIndex(snapshot({ persons: byId(joanna, anna) }));
    expect(searchIndex('ann', index)).toEqual([
      { group: 'Osoby', results: [expect.objectContaining({ id: anna.id }), expect.objectContaining({ id: joanna.id })] },
    ]);
    expect(searchIndex('  Nowak ', index)).toEqual([{ group: 'Osoby', results: [expect.objectContaining({ id: anna.id })] }]);
  });

  it('folds accents and the stroked l on both sides', () => {
    const lodz = newPlace({ name: 'Łódź' });
    const turtle = newPlace({ name: 'Żółw' });
    const index = buildSearchIndex(snapshot({ places: byId(lodz, turtle) }));
    expect(labels(searchIndex('lodz', index)[0].results)).toEqual(['Łódź']);
    expect(labels(searchIndex('ZOLW', index)[0].results)).toEqual(['Żółw']);
  });

  it('searches persons by the digits of a phone-like query and every other group by the query as typed', () => {
    const caller = newPerson({ firstName: 'Marek', phones: [{ number: '600-100-200' }] });
    const kase = newCase('Sprawa 600 100');
    const index = buildSearchIndex(snapshot({ cases: [kase], persons: byId(caller) }));
    expect(searchIndex('600 100', index)).toEqual([
      { group: 'Quovra', results: [expect.objectContaining({ id: kase.id })] },
      { group: 'Osoby', results: [expect.objectContaining({ id: caller.id, sub: '600-100-200' })] },
    ]);
    // Two digits are not phone-like: "60" is matched as typed, and the typed number finds the phone too.
    expect(searchIndex('60', index).map((found) => found.group)).toEqual(['Quovra', 'Osoby']);
    expect(searchIndex('600-100', index).map((found) => found.group)).toEqual(['Osoby']);
    // A case named with the digits run together is not found by the spaced query.
    const squashed = buildSearchIndex(snapshot({ cases: [newCase('600100')] }));
    expect(searchIndex('600 100', squashed)).toEqual([]);
  });

  it('shows the first six of seven matching cases in the workspace order', () => {
    const cases = Array.from({ length: 7 }, (_, i) => newCase(`Kradzież ${i + 1}`));
    const found = searchIndex('krad', buildSearchIndex(snapshot({ cases })));
    expect(labels(found[0].results)).toEqual(cases.slice(0, 6).map((c) => c.name));
  });

  it('leaves out groups without results and is empty for a blank query', () => {
    const index = buildSearchIndex(snapshot({ cases: [newCase('Alfa')], commands: [{ id: 'x', label: 'Alfa polecenie' }] }));
    expect(searchIndex('alfa', index).map((found) => found.group)).toEqual(['Quovra', 'Polecenia']);
    expect(searchIndex('   ', index)).toEqual([]);
  });
});

describe('buildSearchIndex', () => {
  it('lists the seven groups in order, documents board first with their case in the second text', () => {
    const kase = newCase('Sprawa');
    const board = newBoard(kase.id, 'Plan');
    const map = newMap(kase.id, 'Plan miasta');
    const timeline = newTimeline('missing-case', 'Plan dnia');
    const index = buildSearchIndex(snapshot({ cases: [kase], boards: byId(board), maps: byId(map), timelines: byId(timeline) }));
    expect(index.map(([title]) => title)).toEqual([
      'Quovra',
      'Dokumenty',
      'Osoby',
      'Miejsca',
      'Wydarzenia',
      'Elementy tablic',
      'Polecenia',
    ]);
    expect(index[1][1].map((entry) => entry.result)).toEqual([
      { kind: 'doc', docKind: 'board', id: board.id, label: 'Plan', sub: 'Tablica · Sprawa' },
      { kind: 'doc', docKind: 'map', id: map.id, label: 'Plan miasta', sub: 'Mapa · Sprawa' },
      { kind: 'doc', docKind: 'timeline', id: timeline.id, label: 'Plan dnia', sub: 'Oś czasu · ' },
    ]);
  });

  it('gives persons their family, else their first phone, as the second text', () => {
    const withFamily = newPerson({ firstName: 'A', family: 'Rodzina', phones: [{ number: '123' }] });
    const withPhone = newPerson({ firstName: 'B', phones: [{ number: '555 1' }, { number: '777' }] });
    const bare = newPerson({});
    const subs = buildSearchIndex(snapshot({ persons: byId(withFamily, withPhone, bare) }))[2][1].map((entry) => entry.result);
    expect(subs.map((result) => [result.label, result.sub])).toEqual([
      ['A', 'Rodzina'],
      ['B', '555 1'],
      ['Bez nazwy', undefined],
    ]);
    expect('sub' in subs[2]).toBe(false);
  });

  it('gives places their category and events their time', () => {
    const place = newPlace({ name: ' ', category: 'biznes' });
    const event = newCaseEvent('c', { title: '' });
    const index = buildSearchIndex(snapshot({ places: byId(place), events: byId(event) }));
    expect(index[3][1][0].result).toEqual({ kind: 'place', id: place.id, label: 'Bez nazwy', sub: 'Biznes' });
    expect(index[4][1][0].result).toEqual({ kind: 'event', id: event.id, label: 'Wydarzenie', sub: 'Bez daty' });
  });

  it('lists board elements by their text, or by their note when the text is empty', () => {
    const kase = newCase('Sprawa');
    const empty = { ...newNote({ x: 0, y: 0 }, 'caveat'), text: '', note: 'alibi' };
    const heading = { ...newHeading({ x: 0, y: 0 }, 'caveat'), text: 'H'.repeat(100) };
    const photo = { ...newPhoto({ x: 0, y: 0 }, 'img', 10, 10), caption: 'Zdjęcie  z\nmiejsca', note: 'odcisk' };
    const bare = { ...newPhoto({ x: 0, y: 0 }, 'img', 10, 10), caption: '  ' };
    const thread = { ...newConnection(empty.id, heading.id, '#000'), label: 'zna' };
    const recording = {
      ...newRecording({ x: 0, y: 0 }, { url: 'https://example.com/v', title: 'Nagranie' }),
      moments: [{ id: 'm', second: 3, label: 'strzał' }],
    };
    const board = withElements(newBoard(kase.id, 'Tablica'), [empty, heading, photo, bare, thread, recording] as BoardElement[]);
    const entries = buildSearchIndex(snapshot({ cases: [kase], boards: byId(board) }))[5][1];
    expect(entries.map((entry) => entry.result.label)).toEqual([
      'alibi',
      `${'H'.repeat(79)}…`,
      'Zdjęcie z miejsca',
      'zna',
      'Nagranie strzał',
    ]);
    expect(entries[0].result).toEqual({ kind: 'element', id: empty.id, label: 'alibi', sub: 'Tablica · Sprawa', boardId: board.id });
    // Found by the text and by the note alike.
    const index = buildSearchIndex(snapshot({ cases: [kase], boards: byId(board) }));
    expect(labels(searchIndex('odcisk', index)[0].results)).toEqual(['Zdjęcie z miejsca']);
    expect(labels(searchIndex('strzal', index)[0].results)).toEqual(['Nagranie strzał']);
  });

  it('drops the separator of an element whose case has no name', () => {
    const board = withElements(newBoard('gone', 'Tablica'), [{ ...newNote({ x: 0, y: 0 }, 'caveat'), text: 'tekst' }]);
    const [entry] = buildSearchIndex(snapshot({ boards: byId(board) }))[5][1];
    expect(entry.result.sub).toBe('Tablica');
  });

  it('matches only labels, never the second text', () => {
    const kase = newCase('Sprawa');
    const index = buildSearchIndex(snapshot({ cases: [kase], boards: byId(newBoard(kase.id, 'Plan')) }));
    expect(searchIndex('tablica', index)).toEqual([]);
  });
});
