import { describe, expect, it } from 'vitest';
import { boardSchema, mapSchema } from '../exchange/recordSchemas';
import * as elements from '../model/elementFactories';
import { newBoard, newMap } from '../model/recordFactories';
import { inFileOrder } from './inFileOrder';

const at = { x: 1, y: 2 };

describe('inFileOrder', () => {
  it.each([
    ['a board holding an element of every kind, as the application makes them', () => ({
      ...newBoard('c', 'Tablica'),
      elements: [
        elements.newNote(at, 'caveat'),
        elements.newHeading(at, 'caveat'),
        elements.newPhoto(at, 'i', 10, 10),
        elements.newBoardLink(at, 'b'),
        elements.newPersonCard(at, 'p'),
        elements.newPlaceCard(at, 'pl'),
        elements.newMapWindow(at, 'm', { center: at, zoom: 1 }),
        elements.newPhoneCard(at, '1'),
        elements.newEventCard(at, 'e'),
        elements.newChronicleCard(at),
        elements.newRecording(at, { title: 't', url: 'https://youtu.be/x' }),
        elements.newConnection('a', 'b'),
      ],
    }), boardSchema],
    ['a map as the application makes it', () => newMap('c'), mapSchema],
  ] as const)('gives %s, read and validated, the text of its file again', (_label, make, schema) => {
    const text = JSON.stringify(make(), null, 2);
    const file: unknown = JSON.parse(text);
    const validated = schema.parse(file);
    expect(JSON.stringify(validated, null, 2)).not.toBe(text);
    expect(JSON.stringify(inFileOrder(validated, file), null, 2)).toBe(text);
  });

  it('puts keys the file lacks last, keeps the values, and returns parts already in order as they are', () => {
    const inner = { a: 1, b: [1, 2] };
    const value = { z: 0, inner, added: true, list: [{ q: 1, p: 2 }] };
    const ordered = inFileOrder(value, { inner: {}, list: [{ p: 0, q: 0 }], z: 'plik' });
    expect(JSON.stringify(ordered)).toBe('{"inner":{"a":1,"b":[1,2]},"list":[{"p":2,"q":1}],"z":0,"added":true}');
    expect(ordered.inner).toBe(inner);
    const same = { a: { b: 1 } };
    expect(inFileOrder(same, { a: { b: 2 } })).toBe(same);
  });

  it('keeps a "__proto__" key of the file an ordinary key', () => {
    const file = JSON.parse('{"b": 1, "__proto__": {"polluted": true}, "a": 2}');
    const value = JSON.parse('{"a": 2, "__proto__": {"polluted": true}, "b": 1}');
    const ordered = inFileOrder(value, file) as Record<string, unknown>;
    expect(Object.keys(ordered)).toEqual(['b', '__proto__', 'a']);
    expect(Object.getPrototypeOf(ordered)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect((ordered as { polluted?: boolean }).polluted).toBeUndefined();
  });

  it.each<[string, unknown, unknown, string, (value: never, ordered: never) => boolean]>([
    [
      'an array whose last item alone is out of order keeps the items before it',
      [{ a: 1, b: 1 }, { a: 2, b: 2 }, { b: 3, a: 3 }],
      [{ a: 0, b: 0 }, { a: 0, b: 0 }, { a: 0, b: 0 }],
      '[{"a":1,"b":1},{"a":2,"b":2},{"a":3,"b":3}]',
      (value: object[], ordered: object[]) => ordered !== value && ordered[0] === value[0] && ordered[1] === value[1],
    ],
    [
      'an array longer than the file\'s keeps the items past its end',
      [{ b: 1, a: 1 }, { b: 2, a: 2 }],
      [{ a: 0, b: 0 }],
      '[{"a":1,"b":1},{"b":2,"a":2}]',
      (value: object[], ordered: object[]) => ordered[1] === value[1],
    ],
    [
      'an array or an object where the file has something else is left as it is',
      { a: [{ b: 1, a: 1 }], c: { y: 1, x: 1 }, d: { q: 1, p: 1 } },
      { a: {}, c: [], d: 'tekst' },
      '{"a":[{"b":1,"a":1}],"c":{"y":1,"x":1},"d":{"q":1,"p":1}}',
      (value, ordered) => ordered === value,
    ],
    [
      'keys in order around a nested object out of order make a new object in the same order',
      { a: { y: 1, x: 1 }, b: 1, c: { n: 1 } },
      { a: { x: 0, y: 0 }, b: 0, c: { n: 0 } },
      '{"a":{"x":1,"y":1},"b":1,"c":{"n":1}}',
      (value: { c: object }, ordered: { c: object }) => ordered !== value && ordered.c === value.c,
    ],
    [
      'keys of the file the value lacks change nothing',
      { b: 1, d: { f: 1 } },
      { a: 1, b: 2, c: 3, d: { e: 0, f: 0 } },
      '{"b":1,"d":{"f":1}}',
      (value, ordered) => ordered === value,
    ],
  ])('%s', (_label, value, file, text, kept) => {
    const ordered = inFileOrder(value, file);
    expect(JSON.stringify(ordered)).toBe(text);
    expect(kept(value as never, ordered as never)).toBe(true);
  });
});
