import { beforeEach, describe, expect, it } from 'vitest';
import { noteHeightStore, setNoteHeight } from './noteHeightStore';

const geometry = { top: 288, width: 220, height: 60, angle: 1.5 };

describe('noteHeightStore', () => {
  beforeEach(() => noteHeightStore.setState({}, true));

  it('stores, keeps within 0.5 of height, replaces on a real change and removes with null', () => {
    let changes = 0;
    const stop = noteHeightStore.subscribe(() => (changes += 1));
    setNoteHeight('a', geometry);
    setNoteHeight('a', { ...geometry, height: 60.4 });
    expect(changes).toBe(1);
    expect(noteHeightStore.getState().a.height).toBe(60);
    setNoteHeight('a', { ...geometry, height: 60.5 });
    setNoteHeight('a', { ...geometry, height: 60.5, top: 300 });
    expect(changes).toBe(3);
    setNoteHeight('a', null);
    setNoteHeight('a', null);
    expect(changes).toBe(4);
    expect(noteHeightStore.getState()).toEqual({});
    stop();
  });

  it('keys any id as an own entry, "__proto__" and "constructor" included', () => {
    setNoteHeight('__proto__', geometry);
    setNoteHeight('constructor', geometry);
    const state = noteHeightStore.getState();
    expect(Object.keys(state).sort()).toEqual(['__proto__', 'constructor']);
    expect(Object.getPrototypeOf(state)).toBe(Object.prototype);
    setNoteHeight('__proto__', null);
    expect(Object.keys(noteHeightStore.getState())).toEqual(['constructor']);
  });
});
