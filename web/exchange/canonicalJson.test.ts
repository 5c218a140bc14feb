import { describe, expect, it } from 'vitest';
import { canonicalJson, identicalRecords } from './canonicalJson';
import { stationIdentity } from './stationIdentity';

describe('canonicalJson', () => {
  it.each([
    ['keys sorted at every depth', { b: 1, a: { d: [3, { z: 1, y: 2 }], c: 'x' } }, '{"a":{"c":"x","d":[3,{"y":2,"z":1}]},"b":1}'],
    ['arrays in their order', [3, 1, 2], '[3,1,2]'],
    ['an absent value as null', { a: undefined, b: [undefined] }, '{"a":null,"b":[null]}'],
    ['texts escaped as JSON', { 'k"': 'a\nb' }, '{"k\\"":"a\\nb"}'],
    ['a key named __proto__ like any other', JSON.parse('{"__proto__":1,"a":2}'), '{"__proto__":1,"a":2}'],
  ])('writes %s', (_name, value, expected) => {
    expect(canonicalJson(value)).toBe(expected);
  });

  it('gives one text for objects that differ only in key order', () => {
    expect(canonicalJson({ x: 1, y: [1, 2] })).toBe(canonicalJson({ y: [1, 2], x: 1 }));
  });
});

describe('identicalRecords', () => {
  it('ignores the creation and change times only', () => {
    const person = { id: 'p1', firstName: 'Jan', notes: '', createdAt: 1, updatedAt: 2 };
    expect(identicalRecords(person, { ...person, createdAt: 5, updatedAt: 9 })).toBe(true);
    expect(identicalRecords(person, { ...person, notes: 'inne' })).toBe(false);
    expect(identicalRecords(person, { ...person, extra: true })).toBe(false);
  });
});

describe('stationIdentity', () => {
  const station = { id: 's1', name: 'BTS', center: { x: 10, y: 20 }, radius: 400, color: '#4aa3ff' };

  it('is the same for two stations that differ only in id', () => {
    const other: typeof station = { ...station, id: 's2' };
    expect(stationIdentity(other)).toBe(stationIdentity(station));
  });

  it.each([
    ['colour', { color: '#4aa3fe' }],
    ['name', { name: 'BTS 2' }],
    ['radius', { radius: 401 }],
    ['centre', { center: { x: 10, y: 21 } }],
  ])('differs for a station one %s apart', (_name, change) => {
    expect(stationIdentity({ ...station, ...change })).not.toBe(stationIdentity(station));
  });
});
