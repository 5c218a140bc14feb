import { beforeEach, describe, expect, it } from 'vitest';
import { documentNoticesStore } from '../model/documentNotices';
import { withHeldParts } from '../model/heldParts';
import { MAX_TIME } from '../model/limits';
import type { CaseEvent } from '../model/registryRecords';
import { enteringCaseEvents, readCaseEvent } from './caseEventEntry';
import { createCaseEventsStore, type CaseEventsPersistence } from './caseEventsStore';

type Stored = Record<string, unknown>;

function storedEvent(patch: Stored = {}): Stored {
  return {
    id: 'e1',
    caseId: 'c1',
    title: 'Spotkanie',
    start: 1000,
    end: 2000,
    placeId: null,
    personIds: ['p1'],
    description: '',
    notes: '',
    photoImageId: null,
    createdAt: 1,
    updatedAt: 2,
    ...patch,
  };
}

interface Row {
  name: string;
  stored: unknown;
  expected?: Partial<CaseEvent>;
  refused?: boolean;
  notice?: RegExp;
}

const rows: Row[] = [
  { name: 'persons stored as a text', stored: storedEvent({ personIds: 'p1' }), expected: { personIds: [] }, notice: /Wydarzenie „Spotkanie”: pominięto wartości pól: osoby/ },
  { name: 'persons repeated', stored: storedEvent({ personIds: ['p1', 'p2', 'p1'] }), expected: { personIds: ['p1', 'p2'] } },
  { name: 'persons that are not ids', stored: storedEvent({ personIds: [1, null] }), expected: { personIds: [] }, notice: /osoby/ },
  { name: 'a title that is null', stored: storedEvent({ title: null }), expected: { title: '' }, notice: /tytuł/ },
  { name: 'a start that is not a number', stored: storedEvent({ start: 'wczoraj' }), expected: { start: null, end: null }, notice: /początek/ },
  { name: 'a start past the latest time', stored: storedEvent({ start: 1e20, end: null }), expected: { start: MAX_TIME } },
  { name: 'an end before the start', stored: storedEvent({ start: 5000, end: 10 }), expected: { start: 5000, end: null } },
  { name: 'a place that is not an id', stored: storedEvent({ placeId: { id: 'x' } }), expected: { placeId: null }, notice: /miejsce/ },
  { name: 'a description that is not a text', stored: storedEvent({ description: 5 }), expected: { description: '' }, notice: /opis/ },
  { name: 'no case', stored: storedEvent({ caseId: undefined }), refused: true },
  { name: 'no id', stored: storedEvent({ id: 4 }), refused: true },
  { name: 'not an object', stored: null, refused: true },
];

describe('readCaseEvent', () => {
  beforeEach(() => documentNoticesStore.setState({ notices: [] }));

  it.each(rows)('$name', (row) => {
    const frozen = structuredClone(row.stored);
    const read = readCaseEvent(row.stored);
    expect(read.ok).toBe(!row.refused);
    enteringCaseEvents([row.stored], 'test');
    const texts = documentNoticesStore.getState().notices.map((n) => n.text).join('\n');
    if (row.notice) expect(texts).toMatch(row.notice);
    else expect(texts).toBe('');
    expect(row.stored).toEqual(frozen);
    if (!read.ok) return;
    expect(read.event).toMatchObject(row.expected ?? {});
    expect(Array.isArray(read.event.personIds)).toBe(true);
    const written = withHeldParts(read.event, read.held) as unknown as Stored;
    for (const key of Object.keys(read.held.fields)) expect(written[key]).toEqual((row.stored as Stored)[key]);
  });
});

describe('the events store with a damaged event', () => {
  it('writes nothing on loading, and keeps the held persons through a change of the title', async () => {
    const puts: CaseEvent[] = [];
    const persistence: CaseEventsPersistence = {
      load: async () => [storedEvent({ personIds: 'p1' }) as unknown as CaseEvent],
      put: async (event) => {
        puts.push(event);
      },
      remove: async () => {},
    };
    const store = createCaseEventsStore(persistence, () => {});
    await store.getState().init();
    await store.getState().flush();
    expect(puts).toEqual([]);
    expect(store.getState().events.e1.personIds).toEqual([]);
    store.getState().updateEvent('e1', { title: 'Nowy' });
    await store.getState().flush();
    expect(puts.map((e) => [e.title, e.personIds])).toEqual([['Nowy', 'p1']]);
    store.getState().updateEvent('e1', { personIds: ['p2'] });
    await store.getState().flush();
    expect(puts[1].personIds).toEqual(['p2']);
  });
});
