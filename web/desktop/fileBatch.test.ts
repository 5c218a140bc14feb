import { describe, expect, it } from 'vitest';
import { BATCH_ANSWER_ERROR, encodeWriteBatch, parseFileBatch, type FileRead } from './fileBatch';

const encoder = new TextEncoder();

/** An answer as the host frames it, with a length that may lie. */
function entry(kind: number, content: Uint8Array | string, length?: number): number[] {
  const bytes = typeof content === 'string' ? encoder.encode(content) : content;
  const n = length ?? bytes.length;
  return [kind, n & 0xff, (n >>> 8) & 0xff, (n >>> 16) & 0xff, n >>> 24, ...bytes];
}

describe('parseFileBatch', () => {
  it('answers each path its bytes, its own error or a note to read it alone, in order', () => {
    const answer = new Uint8Array([
      ...entry(0, new Uint8Array([1, 2, 3])),
      ...entry(1, 'Brak dostępu do ścieżki: /a'),
      ...entry(0, new Uint8Array()),
      ...entry(2, 'Plik /b jest za duży, by odczytać go razem z innymi.'),
    ]);
    expect(parseFileBatch(answer, 4)).toEqual<FileRead[]>([
      { kind: 'bytes', bytes: new Uint8Array([1, 2, 3]) },
      { kind: 'error', error: 'Brak dostępu do ścieżki: /a' },
      { kind: 'bytes', bytes: new Uint8Array() },
      { kind: 'alone', reason: 'Plik /b jest za duży, by odczytać go razem z innymi.' },
    ]);
    expect(parseFileBatch(new Uint8Array(), 0)).toEqual([]);
  });

  it.each<[string, number[], number]>([
    ['fewer entries than paths', entry(0, 'x'), 2],
    ['more entries than paths', [...entry(0, 'x'), ...entry(0, 'y')], 1],
    ['an unknown kind', entry(3, 'x'), 1],
    ['a length past the end', entry(0, 'x', 2), 1],
    ['a length of 4 GiB', entry(0, 'x', 0xffffffff), 1],
    ['a header cut short', [0, 1, 0], 1],
    ['bytes after the last entry', [...entry(0, 'x'), 0], 1],
  ])('refuses an answer with %s', (_label, bytes, count) => {
    expect(() => parseFileBatch(new Uint8Array(bytes), count)).toThrow(BATCH_ANSWER_ERROR);
  });

  it('reads entries of an answer that is a view into a larger buffer', () => {
    const whole = new Uint8Array([9, 9, ...entry(0, 'abc'), 9]);
    expect(parseFileBatch(whole.subarray(2, whole.length - 1), 1)).toEqual([{ kind: 'bytes', bytes: encoder.encode('abc') }]);
  });
});

describe('encodeWriteBatch', () => {
  const length = (n: number) => [n & 0xff, (n >>> 8) & 0xff, (n >>> 16) & 0xff, n >>> 24];

  it('frames each file as the length of its UTF-8 path, the path, the length of its bytes and the bytes, in order', () => {
    const path = '/dane/ąę.json';
    const text = 'Zażółć';
    expect([
      ...encodeWriteBatch([
        { path, data: text },
        { path: '/b', data: new Uint8Array([0, 255]) },
        { path: '/c', data: '' },
      ]),
    ]).toEqual([
      ...length(encoder.encode(path).length),
      ...encoder.encode(path),
      ...length(encoder.encode(text).length),
      ...encoder.encode(text),
      ...length(2),
      ...encoder.encode('/b'),
      ...length(2),
      0,
      255,
      ...length(2),
      ...encoder.encode('/c'),
      ...length(0),
    ]);
    expect(encodeWriteBatch([])).toEqual(new Uint8Array());
  });

  it('takes bytes that are a view into a larger buffer', () => {
    const whole = new Uint8Array([9, 1, 2, 9]);
    expect([...encodeWriteBatch([{ path: '/a', data: whole.subarray(1, 3) }])]).toEqual([...length(2), ...encoder.encode('/a'), ...length(2), 1, 2]);
  });
});
