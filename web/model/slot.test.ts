import { describe, expect, it } from 'vitest';
import { assertSlotsFilled, createSlot, createSlotFamily, emptySlotNames } from './slot';

describe('createSlot', () => {
  it('is filled once: a second fill throws with its name and keeps the first value', () => {
    const slot = createSlot<string>('setExample');
    slot.fill('first');
    expect(() => slot.fill('second')).toThrow('Rejestracja „setExample” podana dwa razy');
    expect(slot.get()).toBe('first');
    slot.empty();
  });

  it('takes a new value once the filler has emptied it, and an old emptying does not remove the new value', () => {
    const slot = createSlot<string>('setReplaced');
    const emptyFirst = slot.fill('first');
    emptyFirst();
    expect(slot.get()).toBeUndefined();
    slot.fill('second');
    emptyFirst();
    expect(slot.get()).toBe('second');
    slot.empty();
  });

  it('empties with null and fills with a value through set', () => {
    const slot = createSlot<string>('setNullable');
    const empty = slot.set('value');
    expect(() => slot.set('other')).toThrow('setNullable');
    slot.set(null);
    expect(slot.get()).toBeUndefined();
    slot.set('other');
    empty();
    expect(slot.get()).toBe('other');
    slot.empty();
  });

  it('names the empty slots the page must fill, leaving out those only the desktop road fills', () => {
    const family = createSlotFamily<'a' | 'b', number>('registerThing', ['a', 'b']);
    const desktop = createSlot<number>('setDesktopThing', { desktopOnly: true });
    family.a.fill(1);
    expect(emptySlotNames()).toContain("registerThing('b')");
    expect(emptySlotNames()).not.toContain("registerThing('a')");
    expect(emptySlotNames()).not.toContain('setDesktopThing');
    expect(() => assertSlotsFilled()).toThrow('Brak rejestracji');
    family.b.fill(2);
    expect(emptySlotNames()).not.toContain("registerThing('b')");
    expect(desktop.get()).toBeUndefined();
  });
});
