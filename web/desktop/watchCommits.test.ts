import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { dbDeleteCase } from '../model/caseDeletion';
import { db } from '../model/localDatabase';
import { newBoard, newCase, newCaseEvent, newMap, newPerson, newPlace, newTimeline } from '../model/recordFactories';
import type { Link } from '../model/registryRecords';
import { keyOf } from './mirrorKeys';
import { imageOf as image, mediaOf as media } from './mirrorTestRecords';
import { watchCommits } from './watchCommits';

// Written out rather than read from the database: every table must be watched.
const ALL_TABLES = ['cases', 'boards', 'images', 'persons', 'maps', 'settings', 'timelines', 'links', 'places', 'events', 'media'];

const link = (id: string, caseId: string): Link => ({
  id,
  caseId,
  a: { type: 'boardElement', docId: 'b', itemId: 'x' },
  b: { type: 'boardElement', docId: 'b', itemId: 'y' },
  note: '',
  createdAt: 1,
});

let commits: [string, boolean][][];
let noted: string[];
let stop: () => void;

/** Every commit told so far, each as its list of [key, deleted]. */
const told = () => commits;
const board = (id: string, caseId = 'C') => ({ ...newBoard(caseId, 'Tablica'), id });
const k = keyOf;

beforeEach(async () => {
  await db.open();
  await Promise.all(db.tables.map((table) => table.clear()));
  commits = [];
  noted = [];
  stop = watchCommits(db, ALL_TABLES, {
    noted: (key) => noted.push(key),
    committed: (changes) => commits.push([...changes]),
  });
});

afterEach(() => {
  stop();
});

describe('watching the database', () => {
  it('tells every write path the stores use, once its transaction completes', async () => {
    const cases: [string, () => Promise<unknown>, [string, boolean][]][] = [
      ['put', () => db.boards.put(board('a')), [[k('boards', 'a'), false]]],
      ['put over a record', () => db.boards.put({ ...board('a'), name: 'Nowa' }), [[k('boards', 'a'), false]]],
      ['add', () => db.boards.add(board('b')), [[k('boards', 'b'), false]]],
      [
        'bulk put',
        () => db.boards.bulkPut([board('a'), board('c')]),
        [
          [k('boards', 'a'), false],
          [k('boards', 'c'), false],
        ],
      ],
      ['bulk add', () => db.boards.bulkAdd([board('d')]), [[k('boards', 'd'), false]]],
      ['update', () => db.boards.update('d', { name: 'Zmieniona' }), [[k('boards', 'd'), false]]],
      [
        "a collection's modify",
        () => db.boards.where('caseId').equals('C').modify({ name: 'Wszystkie' }),
        [
          [k('boards', 'a'), false],
          [k('boards', 'b'), false],
          [k('boards', 'c'), false],
          [k('boards', 'd'), false],
        ],
      ],
      ['delete', () => db.boards.delete('a'), [[k('boards', 'a'), true]]],
      [
        'bulk delete',
        () => db.boards.bulkDelete(['b', 'c']),
        [
          [k('boards', 'b'), true],
          [k('boards', 'c'), true],
        ],
      ],
      ["a collection's delete", () => db.boards.where('caseId').equals('C').delete(), [[k('boards', 'd'), true]]],
    ];
    for (const [name, write, expected] of cases) {
      commits = [];
      await write();
      expect(told(), name).toEqual([expected]);
    }
  });

  it('watches all eleven tables and files a settings record by its key', async () => {
    await db.transaction('rw', db.tables, async () => {
      await db.cases.put({ ...newCase('Sprawa'), id: 'C' });
      await db.boards.put(board('b'));
      await db.images.put(image('i', 'C'));
      await db.persons.put({ ...newPerson(), id: 'p' });
      await db.maps.put({ ...newMap('C'), id: 'm' });
      await db.settings.put({ key: 'bts', value: [] });
      await db.timelines.put({ ...newTimeline('C'), id: 't' });
      await db.links.put(link('l', 'C'));
      await db.places.put({ ...newPlace(), id: 'pl' });
      await db.events.put({ ...newCaseEvent('C'), id: 'e' });
      await db.media.put(media('n', 'C'));
    });
    expect(told()).toEqual([
      [
        [k('cases', 'C'), false],
        [k('boards', 'b'), false],
        [k('images', 'i'), false],
        [k('persons', 'p'), false],
        [k('maps', 'm'), false],
        [k('settings', 'bts'), false],
        [k('timelines', 't'), false],
        [k('links', 'l'), false],
        [k('places', 'pl'), false],
        [k('events', 'e'), false],
        [k('media', 'n'), false],
      ],
    ]);
  });

  it("lets a key's last change in a transaction decide whether it is a deletion", async () => {
    await db.boards.put(board('kept'));
    commits = [];
    await db.transaction('rw', db.boards, async () => {
      await db.boards.put(board('gone'));
      await db.boards.delete('gone');
      await db.boards.delete('kept');
      await db.boards.put(board('kept'));
    });
    expect(told()).toEqual([
      [
        [k('boards', 'gone'), true],
        [k('boards', 'kept'), false],
      ],
    ]);
  });

  it('tells nothing of a transaction that does not complete', async () => {
    await expect(
      db.transaction('rw', db.boards, db.persons, async () => {
        await db.boards.put(board('a'));
        await db.persons.put(newPerson());
        throw new Error('przerwane');
      }),
    ).rejects.toThrow('przerwane');
    // A failed write that the body does not catch aborts its transaction too.
    await db.boards.put(board('b'));
    commits = [];
    await expect(
      db.transaction('rw', db.boards, async () => {
        await db.boards.put(board('c'));
        await db.boards.add(board('b'));
      }),
    ).rejects.toThrow();
    expect(told()).toEqual([]);
    expect(await db.boards.get('a')).toBeUndefined();
    expect(await db.boards.get('c')).toBeUndefined();
    // Notes are still made as the writes happen.
    expect(noted).toContain(k('boards', 'a'));
  });

  it('tells the changes of a sub-transaction with those of the outermost one, when that completes', async () => {
    let toldInside: number | undefined;
    await db.transaction('rw', db.boards, db.persons, async () => {
      await db.boards.put(board('outer'));
      await db.transaction('rw', db.boards, async () => {
        await db.boards.put(board('inner'));
      });
      await db.persons.put({ ...newPerson(), id: 'p' });
      toldInside = commits.length;
    });
    expect(toldInside).toBe(0);
    expect(told()).toEqual([
      [
        [k('boards', 'outer'), false],
        [k('boards', 'inner'), false],
        [k('persons', 'p'), false],
      ],
    ]);
  });

  it("tells a case deletion's whole transaction at once", async () => {
    await db.cases.bulkPut([
      { ...newCase('Usuwana'), id: 'C' },
      { ...newCase('Inna'), id: 'D' },
    ]);
    await db.boards.bulkPut([board('bC'), { ...board('bD', 'D'), elements: [] }]);
    await db.maps.put({ ...newMap('C'), id: 'm' });
    await db.events.put({ ...newCaseEvent('C'), id: 'e' });
    await db.images.put(image('i', 'C'));
    await db.media.put(media('n', 'C'));
    commits = [];
    await dbDeleteCase('C');
    expect(commits).toHaveLength(1);
    expect(new Map(told()[0])).toEqual(
      new Map([
        [k('media', 'n'), true],
        [k('images', 'i'), true],
        [k('boards', 'bC'), true],
        [k('maps', 'm'), true],
        [k('events', 'e'), true],
        [k('cases', 'C'), true],
      ]),
    );
  });

  it('takes ids as free text', async () => {
    for (const id of ['__proto__', 'constructor', 'a\u0001b', '']) {
      commits = [];
      await db.persons.put({ ...newPerson(), id });
      expect(told(), id).toEqual([[[k('persons', id), false]]]);
    }
  });

  it('tells nothing once stopped', async () => {
    stop();
    await db.boards.put(board('a'));
    await db.boards.delete('a');
    expect(told()).toEqual([]);
    expect(noted).toEqual([]);
  });
});
