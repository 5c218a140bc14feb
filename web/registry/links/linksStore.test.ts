import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Link, LinkEndpoint } from '../../model/registryRecords';
import { StorageFullError } from '../../model/storageFull';
import { saveFailureText } from '../../model/saveFailureText';
import {
  createLinksStore,
  LINK_DUPLICATE_MESSAGE,
  LINK_LIMIT,
  LINK_LIMIT_MESSAGE,
  LINK_OTHER_CASE_MESSAGE,
  type EndpointResolver,
  type LinksPersistence,
} from './linksStore';
import { link, onBoard, onMap, onTimeline } from './linkFixtures';

/** Endpoints exist when their document is listed here with its case and the item is not marked gone. */
function resolverOf(caseOfDoc: Record<string, string>, gone: Set<string> = new Set()): EndpointResolver {
  return (end: LinkEndpoint) => {
    const caseId = caseOfDoc[end.docId] ?? null;
    return { exists: caseId !== null && !gone.has(end.itemId), caseId };
  };
}

function memory(initial: Link[] = []) {
  const rows = new Map(initial.map((row) => [row.id, row]));
  const log: string[] = [];
  const persistence: LinksPersistence = {
    load: async () => [...rows.values()],
    put: async (row) => {
      log.push(`put ${row.id}`);
      rows.set(row.id, row);
    },
    remove: async (id) => {
      log.push(`remove ${id}`);
      rows.delete(id);
    },
    removeMany: async (ids) => {
      log.push(`removeMany ${[...ids].sort().join(',')}`);
      for (const id of ids) rows.delete(id);
    },
  };
  return { rows, log, persistence };
}

const docsOfCases = { b1: 'A', 'b1:n': 'A', m1: 'A', t1: 'A', b2: 'B' };

function setup(initial: Link[] = [], gone?: Set<string>) {
  const db = memory(initial);
  const toasts: string[] = [];
  const errors: unknown[] = [];
  const store = createLinksStore(resolverOf(docsOfCases, gone), db.persistence, (text) => toasts.push(text), (error) =>
    errors.push(error),
  );
  return { store, db, toasts, errors };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('addLink', () => {
  it('adds a link of the ends’ case and writes it 500 ms later', async () => {
    const { store, db } = setup();
    const id = store.getState().addLink(onBoard('b1', 'n'), onMap('m1', 's'), 'widziany');
    expect(id).not.toBeNull();
    expect(store.getState().links[id!]).toMatchObject({ caseId: 'A', a: onBoard('b1', 'n'), b: onMap('m1', 's'), note: 'widziany' });
    await vi.advanceTimersByTimeAsync(499);
    expect(db.log).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(db.log).toEqual([`put ${id}`]);
  });

  it.each([
    ['the same pair', onBoard('b1', 'n'), onMap('m1', 's')],
    ['the reversed pair', onMap('m1', 's'), onBoard('b1', 'n')],
  ])('refuses %s again with "Te elementy są już powiązane."', (_case, a, b) => {
    const { store, toasts } = setup();
    store.getState().addLink(onBoard('b1', 'n'), onMap('m1', 's'));
    expect(store.getState().addLink(a, b)).toBeNull();
    expect(toasts).toEqual([LINK_DUPLICATE_MESSAGE]);
    expect(LINK_DUPLICATE_MESSAGE).toBe('Te elementy są już powiązane.');
    expect(Object.keys(store.getState().links)).toHaveLength(1);
  });

  it('finds a duplicate among links of any case', () => {
    const { store, toasts } = setup();
    // A stored link whose case field disagrees with its ends still blocks the pair.
    store.setState({ links: { old: link('old', 'B', onMap('m1', 's'), onBoard('b1', 'n')) } });
    expect(store.getState().addLink(onBoard('b1', 'n'), onMap('m1', 's'))).toBeNull();
    expect(toasts).toEqual([LINK_DUPLICATE_MESSAGE]);
  });

  it('links two items whose ids differ only by where a separator sits', () => {
    const { store, toasts } = setup();
    store.setState({ links: { old: link('old', 'A', onBoard('b1', 'n:x'), onMap('m1', 's')) } });
    const crafted: LinkEndpoint = { type: 'boardElement', docId: 'b1:n', itemId: 'x' };
    const id = store.getState().addLink(crafted, onMap('m1', 's'));
    expect(toasts).toEqual([]);
    expect(id).not.toBeNull();
    // Removing the links of one of them leaves the other's.
    store.getState().removeLinksOf([crafted]);
    expect(Object.keys(store.getState().links)).toEqual(['old']);
  });

  it('refuses ends of different cases with "Można łączyć tylko elementy z tych samych quovr."', () => {
    const { store, toasts } = setup();
    expect(store.getState().addLink(onBoard('b1', 'n'), onBoard('b2', 'x'))).toBeNull();
    expect(toasts).toEqual(['Można łączyć tylko elementy z tych samych quovr.']);
    expect(LINK_OTHER_CASE_MESSAGE).toBe(toasts[0]);
    expect(store.getState().links).toEqual({});
  });

  it.each([
    ['an item linked to itself', onBoard('b1', 'n'), onBoard('b1', 'n')],
    ['a missing first end', onBoard('nic', 'n'), onBoard('b1', 'n')],
    ['a missing second end', onBoard('b1', 'n'), onTimeline('t1', 'gone')],
  ])('refuses %s silently', (_case, a, b) => {
    const { store, toasts } = setup([], new Set(['gone']));
    expect(store.getState().addLink(a, b)).toBeNull();
    expect(toasts).toEqual([]);
    expect(store.getState().links).toEqual({});
  });
});

describe('the limit of links per case', () => {
  const fill = (count: number, itemOf: (i: number) => string): Record<string, Link> =>
    Object.fromEntries(
      Array.from({ length: count }, (_, i) => [`l${i}`, link(`l${i}`, 'A', onBoard('b1', itemOf(i)), onMap('m1', `s${i}`))]),
    );

  it('refuses the next link when the case holds 20000 links with both ends present', () => {
    const { store, toasts } = setup();
    store.setState({ links: fill(LINK_LIMIT, (i) => `n${i}`) });
    expect(store.getState().addLink(onBoard('b1', 'new'), onMap('m1', 'new'))).toBeNull();
    expect(toasts).toEqual(['Osiągnięto limit powiązań w quovrach (20000).']);
    expect(LINK_LIMIT_MESSAGE).toBe(toasts[0]);
  });

  it('does not count links with a vanished end', () => {
    const { store, toasts } = setup([], new Set(['n0']));
    store.setState({ links: fill(LINK_LIMIT, (i) => `n${i}`) });
    expect(store.getState().addLink(onBoard('b1', 'new'), onMap('m1', 'new'))).not.toBeNull();
    expect(toasts).toEqual([]);
  });

  it('does not count links of other cases', () => {
    const { store } = setup();
    store.setState({ links: fill(LINK_LIMIT - 1, (i) => `n${i}`) });
    store.setState((s) => ({ links: { ...s.links, other: link('other', 'B', onBoard('b2', 'x'), onBoard('b2', 'y')) } }));
    expect(store.getState().addLink(onBoard('b1', 'new'), onMap('m1', 'new'))).not.toBeNull();
  });
});

describe('removals', () => {
  const seeded = () => [
    link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's')),
    link('l2', 'A', onMap('m1', 's2'), onTimeline('t1', 'i')),
    link('l3', 'A', onBoard('b1', 'x'), onTimeline('t1', 'i2')),
    link('l4', 'B', onBoard('b2', 'n'), onBoard('b2', 'm')),
  ];

  it.each<[string, (s: ReturnType<typeof setup>['store']) => void, string[]]>([
    ['removeLinksOf by endpoint keys', (s) => s.getState().removeLinksOf([onMap('m1', 's'), onTimeline('t1', 'i')]), ['l3', 'l4']],
    ['removeLinksOf of nothing', (s) => s.getState().removeLinksOf([]), ['l1', 'l2', 'l3', 'l4']],
    ['removeDocLinks by document', (s) => s.getState().removeDocLinks(['m1']), ['l3', 'l4']],
    ['removeDocLinks of a document on the other end', (s) => s.getState().removeDocLinks(['t1']), ['l1', 'l4']],
    ['removeLink of one id', (s) => s.getState().removeLink('l2'), ['l1', 'l3', 'l4']],
    ['removeLink of an unknown id', (s) => s.getState().removeLink('zzz'), ['l1', 'l2', 'l3', 'l4']],
  ])('%s', async (_case, act, left) => {
    const { store } = setup(seeded());
    await store.getState().init();
    act(store);
    expect(Object.keys(store.getState().links).sort()).toEqual(left);
  });

  it('deletes removed links from the database in one bulk operation under links:deleted', async () => {
    const { store, db } = setup(seeded());
    await store.getState().init();
    store.getState().removeLink('l1');
    store.getState().removeDocLinks(['t1']);
    await vi.advanceTimersByTimeAsync(500);
    expect(db.log).toEqual(['removeMany l1,l2,l3']);
    expect([...db.rows.keys()]).toEqual(['l4']);
  });

  it('keeps in the database a removed link that is back in the state when the deletion runs', async () => {
    const { store, db } = setup(seeded());
    await store.getState().init();
    const l1 = store.getState().links.l1;
    store.getState().removeLink('l1');
    store.getState().removeLink('l2');
    store.setState((s) => ({ links: { ...s.links, l1 } }));
    await store.getState().flush();
    expect(db.log).toEqual(['removeMany l2']);
    expect(db.rows.has('l1')).toBe(true);
  });

  it('removeCaseLinks removes one case’s links and waits until they are deleted', async () => {
    const { store, db } = setup(seeded());
    await store.getState().init();
    await store.getState().removeCaseLinks('A');
    expect(Object.keys(store.getState().links)).toEqual(['l4']);
    expect(db.log).toEqual(['removeMany l1,l2,l3']);
  });

  it('a removed link that was never saved is deleted by id when its own save runs', async () => {
    const { store, db } = setup();
    const id = store.getState().addLink(onBoard('b1', 'n'), onMap('m1', 's'))!;
    store.getState().removeLink(id);
    await store.getState().flush();
    expect(db.log).toEqual([`remove ${id}`, `removeMany ${id}`]);
  });
});

describe('notes, loading and failures', () => {
  it('updateNote replaces and saves only a real change', async () => {
    const { store, db } = setup([link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's'))]);
    await store.getState().init();
    const before = store.getState().links;
    store.getState().updateNote('l1', '');
    store.getState().updateNote('missing', 'x');
    expect(store.getState().links).toBe(before);
    store.getState().updateNote('l1', 'ten sam samochód');
    await store.getState().flush();
    expect(db.log).toEqual(['put l1']);
    expect(db.rows.get('l1')?.note).toBe('ten sam samochód');
  });

  it('init loads every link under the links already in the store and sets ready', async () => {
    const stored = link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's'));
    const { store } = setup([stored, link('l2', 'A', onBoard('b1', 'x'), onMap('m1', 'y'))]);
    store.setState({ links: { l1: { ...stored, note: 'nowsza' } } });
    expect(store.getState().ready).toBe(false);
    await store.getState().init();
    expect(store.getState().ready).toBe(true);
    expect(Object.keys(store.getState().links).sort()).toEqual(['l1', 'l2']);
    expect(store.getState().links.l1.note).toBe('nowsza');
  });

  it.each([
    ['a full database', new StorageFullError(), 'Brak miejsca w przeglądarce. Wyeksportuj i usuń stare quovra.'],
    ['any other failure', new Error('io'), 'Błąd zapisu.'],
  ])('reports a failed write and a failed bulk deletion (%s) without retrying', async (_case, failure, text) => {
    const { store, db, errors } = setup([link('l1', 'A', onBoard('b1', 'n'), onMap('m1', 's'))]);
    await store.getState().init();
    db.persistence.put = async () => {
      throw failure;
    };
    db.persistence.removeMany = async () => {
      throw failure;
    };
    store.getState().addLink(onBoard('b1', 'q'), onMap('m1', 'q'));
    store.getState().removeLink('l1');
    await store.getState().flush();
    expect(errors).toHaveLength(2);
    expect(errors.map(saveFailureText)).toEqual([text, text]);
    await store.getState().flush();
    expect(errors).toHaveLength(2);
  });
});
