import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  createActivityLog,
  recordActivity,
  withoutActivity,
  activityLogStore,
  type ActivityLogStore,
} from './activityLog';
import { describeBoardChange } from './activityDocuments';
import { describePlaceChange } from './activityRecords';
import type { ActivityInput } from './activityTypes';
import { noNames } from './activityFixtures';
import type { Board, BoardElement, NoteElement } from './boardRecords';
import { newBoard, newPlace } from './recordFactories';
import { newNote } from './elementFactories';
import { installActivityLogStore } from './activityLog';

installActivityLogStore();

function withElements(board: Board, elements: BoardElement[]): Board {
  return { ...board, elements };
}

function fixture() {
  let clock = 1_000_000;
  const log = createActivityLog({ now: () => clock });
  return {
    log,
    at: (t: number) => {
      clock = 1_000_000 + t;
    },
    labels: () => log.getState().entries.map((e) => e.label),
  };
}

describe('activity log merging', () => {
  // Each step: time offset (ms), what to do. `seal` seals the log.
  type Step = { t: number; input?: ActivityInput; seal?: true };

  const board = withElements(newBoard('case-1', 'Tablica'), []);
  const note0 = { ...newNote({ x: 0, y: 0 }, 'courier-prime'), id: 'n1' } satisfies NoteElement;
  const card = { ...newNote({ x: 500, y: 0 }, 'courier-prime'), id: 'n2', text: 'Druga' } satisfies NoteElement;
  const typed = (text: string): NoteElement => ({ ...note0, text });
  const b0 = board;
  const b1 = withElements(board, [note0]);
  const b2 = withElements(board, [typed('Świadek')]);
  const b3 = withElements(board, [typed('Świadek z baru')]);
  const add = describeBoardChange(b0, b1, noNames)!;
  const type1 = describeBoardChange(b1, b2, noNames)!;
  const type2 = describeBoardChange(b2, b3, noNames)!;
  const twoCards = withElements(board, [typed('A'), card]);
  const moveFirst = describeBoardChange(twoCards, withElements(board, [{ ...typed('A'), x: 50 }, card]), noNames)!;
  const moveSecond = describeBoardChange(twoCards, withElements(board, [typed('A'), { ...card, y: 70 }]), noNames)!;

  const place = newPlace({ id: 'p1', name: 'Bar', location: { basemap: 'main', point: { x: 0, y: 0 } } });
  const moved = (x: number) => ({ ...place, location: { basemap: 'main' as const, point: { x, y: 0 } } });
  const loc1 = describePlaceChange(place, moved(10), null)!;
  const loc2 = describePlaceChange(moved(10), moved(20), null)!;

  const cases: { name: string; steps: Step[]; labels: string[] }[] = [
    {
      name: 'adding a note and typing within 5 s leaves one added entry with the final text',
      steps: [
        { t: 0, input: add },
        { t: 2000, input: type1 },
        { t: 6500, input: type2 },
      ],
      labels: ['Dodano notatkę „Świadek z baru”'],
    },
    {
      name: 'typing more than 5 s after adding starts a text entry',
      steps: [
        { t: 0, input: add },
        { t: 5001, input: type1 },
        { t: 6000, input: type2 },
      ],
      labels: ['Zmieniono tekst notatki „Świadek z baru”', 'Dodano notatkę'],
    },
    {
      name: 'moving two cards within 5 s keeps one entry describing the second move',
      steps: [
        { t: 0, input: moveFirst },
        { t: 3000, input: moveSecond },
      ],
      labels: ['Przesunięto notatkę „Druga”'],
    },
    {
      name: 'a seal between two moves starts a new entry',
      steps: [{ t: 0, input: moveFirst }, { t: 100, seal: true }, { t: 200, input: moveSecond }],
      labels: ['Przesunięto notatkę „Druga”', 'Przesunięto notatkę „A”'],
    },
    {
      name: 'a sealed log does not fold typing into the added entry',
      steps: [{ t: 0, input: add }, { t: 10, seal: true }, { t: 20, input: type1 }],
      labels: ['Zmieniono tekst notatki „Świadek”', 'Dodano notatkę'],
    },
    {
      name: 'a weak entry for the same place within 1 s is dropped',
      steps: [
        { t: 0, input: loc1 },
        { t: 999, input: { ...loc2, label: 'drugi' } },
      ],
      labels: ['Przesunięto miejsce „Bar”'],
    },
    {
      name: 'a weak entry after 1 s merges by its key',
      steps: [
        { t: 0, input: loc1 },
        { t: 1000, input: { ...loc2, label: 'drugi' } },
      ],
      labels: ['drugi'],
    },
    {
      name: 'a dropped weak entry does not unseal the log',
      steps: [
        { t: 0, input: loc1 },
        { t: 10, seal: true },
        { t: 20, input: loc2 },
        { t: 1500, input: { ...loc2, label: 'po pieczęci' } },
      ],
      labels: ['po pieczęci', 'Przesunięto miejsce „Bar”'],
    },
    {
      name: 'entries without keys never merge',
      steps: [
        { t: 0, input: { label: 'jeden' } },
        { t: 1, input: { label: 'dwa' } },
      ],
      labels: ['dwa', 'jeden'],
    },
  ];

  it.each(cases)('$name', ({ steps, labels: expected }) => {
    const f = fixture();
    for (const step of steps) {
      f.at(step.t);
      if (step.seal) f.log.getState().seal();
      if (step.input) f.log.getState().add(step.input);
    }
    expect(f.labels()).toEqual(expected);
  });

  it('folds keep the added key, flag and merge hints out of the stored entry', () => {
    const f = fixture();
    f.log.getState().add(add);
    f.at(100);
    f.log.getState().add(type1);
    const [entry] = f.log.getState().entries;
    expect(entry).toMatchObject({ key: `el:n1`, added: true, at: 1_000_100 });
    expect(entry).not.toHaveProperty('foldInto');
    expect(entry).not.toHaveProperty('addedLabel');
    expect(entry).not.toHaveProperty('weak');
  });

  it('a merge keeps the older doc and target when the new entry has none', () => {
    const f = fixture();
    f.log.getState().add({ label: 'a', key: 'k', doc: { kind: 'board', id: 'b' }, target: { type: 'boardElement', docId: 'b', itemId: 'e' } });
    f.log.getState().add({ label: 'b', key: 'k' });
    expect(f.log.getState().entries).toEqual([
      { at: 1_000_000, label: 'b', key: 'k', doc: { kind: 'board', id: 'b' }, target: { type: 'boardElement', docId: 'b', itemId: 'e' } },
    ]);
  });

  it('cuts labels to 120 characters and keeps the newest 50 entries', () => {
    const f = fixture();
    f.log.getState().add({ label: 'x'.repeat(130) });
    expect(f.log.getState().entries[0].label).toBe('x'.repeat(119) + '…');
    for (let i = 0; i < 60; i++) f.log.getState().add({ label: `e${i}` });
    const entries = f.log.getState().entries;
    expect(entries).toHaveLength(50);
    expect(entries[0].label).toBe('e59');
    expect(entries[49].label).toBe('e10');
  });
});

describe('activity log persistence', () => {
  let log: ActivityLogStore;
  let saves: unknown[][];
  beforeEach(() => {
    vi.useFakeTimers();
    saves = [];
    log = createActivityLog({ save: async (entries) => void saves.push(entries), now: () => 5 });
  });
  afterEach(() => vi.useRealTimers());

  it('saves 800 ms after the last change, once', async () => {
    log.getState().add({ label: 'a' });
    await vi.advanceTimersByTimeAsync(500);
    log.getState().add({ label: 'b' });
    await vi.advanceTimersByTimeAsync(799);
    expect(saves).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves).toEqual([[{ at: 5, label: 'b' }, { at: 5, label: 'a' }]]);
  });

  it('flush saves at once', async () => {
    log.getState().add({ label: 'a' });
    await log.getState().flush();
    expect(saves).toHaveLength(1);
  });

  it.each([
    ['a value that is not a list', { entries: [] }, []],
    ['items that are not entries', [{ at: 1, label: 'ok' }, { at: '1', label: 'x' }, null, 'text', { at: 2 }], ['ok']],
  ])('loading %s keeps only valid entries', (_name, stored, expected) => {
    log.getState().load(stored);
    expect(log.getState().entries.map((e) => e.label)).toEqual(expected);
  });

  it('loads 70 stored entries as 50, behind entries added before the load, and schedules no save', async () => {
    const stored = Array.from({ length: 70 }, (_, i) => ({ at: i, label: `s${i}` }));
    log.getState().add({ label: 'new' });
    await log.getState().flush();
    log.getState().load(stored);
    const labels = log.getState().entries.map((e) => e.label);
    expect(labels).toHaveLength(50);
    expect(labels.slice(0, 3)).toEqual(['new', 's0', 's1']);
    await vi.advanceTimersByTimeAsync(2000);
    expect(saves).toHaveLength(1);
  });

  it('loads only once, and not at all after clear; clear persists the empty list', async () => {
    log.getState().clear();
    log.getState().load([{ at: 1, label: 'old' }]);
    expect(log.getState().entries).toEqual([]);
    await vi.advanceTimersByTimeAsync(800);
    expect(saves).toEqual([[]]);
    const other = createActivityLog();
    other.getState().load([{ at: 1, label: 'first' }]);
    other.getState().load([{ at: 1, label: 'second' }]);
    expect(other.getState().entries.map((e) => e.label)).toEqual(['first']);
  });

  it('forget removes entries about a record and saves only when something went', async () => {
    log.getState().add({ label: 'a', subject: 'p1' });
    log.getState().add({ label: 'b', registry: { kind: 'place', id: 'p1' } });
    log.getState().add({ label: 'c', subject: 'p2' });
    await log.getState().flush();
    log.getState().forget('p1');
    expect(log.getState().entries.map((e) => e.label)).toEqual(['c']);
    await log.getState().flush();
    log.getState().forget('nothing');
    await log.getState().flush();
    expect(saves).toHaveLength(2);
  });

  it('forgetAdded removes the added entry of that key alone, wherever it stands, and saves only when something went', async () => {
    const added = (label: string, id: string) => ({ label, key: `el:${id}`, added: true, target: { type: 'boardElement' as const, docId: 'b1', itemId: id } });
    log.getState().add(added('Dodano notatkę', 'n1'));
    log.getState().seal();
    log.getState().add(added('Dodano nagłówek „NAGŁÓWEK”', 'n2'));
    log.getState().seal();
    log.getState().add({ label: 'Zmieniono notatkę', key: 'el:n1', target: { type: 'boardElement', docId: 'b1', itemId: 'n1' } });
    await log.getState().flush();
    log.getState().forgetAdded('el:n1');
    expect(log.getState().entries.map((e) => e.label)).toEqual(['Zmieniono notatkę', 'Dodano nagłówek „NAGŁÓWEK”']);
    await log.getState().flush();
    log.getState().forgetAdded('el:n1');
    await log.getState().flush();
    expect(saves).toHaveLength(2);
  });
});

describe('recording control', () => {
  beforeEach(() => activityLogStore.setState({ entries: [] }));

  it('records the built entry, swallows a failing build and skips suppressed changes (nested)', () => {
    recordActivity(() => ({ label: 'jeden' }));
    recordActivity(() => {
      throw new Error('describer failed');
    });
    recordActivity(() => null);
    const result = withoutActivity(() => {
      withoutActivity(() => recordActivity(() => ({ label: 'inner' })));
      recordActivity(() => ({ label: 'outer' }));
      return 42;
    });
    expect(result).toBe(42);
    expect(() =>
      withoutActivity(() => {
        throw new Error('boom');
      }),
    ).toThrow('boom');
    recordActivity(() => ({ label: 'dwa' }));
    expect(activityLogStore.getState().entries.map((e) => e.label)).toEqual(['dwa', 'jeden']);
  });
});
