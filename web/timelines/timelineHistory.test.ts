import { describe, expect, it } from 'vitest';
import { newTimeline } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { createTimelineHistory } from './timelineHistory';

const named = (name: string): Timeline => ({ ...newTimeline('c'), id: 't', name });
const append = (suffix: string) => (snapshot: Timeline): Timeline => ({ ...snapshot, name: snapshot.name + suffix });

describe('timeline history', () => {
  it('applies the rewrites made since a step was stored, in order, to that step only', () => {
    const history = createTimelineHistory();
    history.push(named('a'));
    history.rewrite(append('1'));
    history.push(named('b'));
    history.rewrite(append('2'));
    expect(history.undo(named('now'))?.name).toBe('b2');
    expect(history.undo(named('b2'))?.name).toBe('a12');
    history.rewrite(append('3'));
    expect(history.redo(named('a12'))?.name).toBe('b23');
    expect(history.redo(named('b23'))?.name).toBe('now3');
  });

  it('keeps long runs of rewrites right for the oldest step and for newer ones', () => {
    const history = createTimelineHistory(3);
    history.push(named('a'));
    for (let i = 0; i < 150; i += 1) history.rewrite(append('.'));
    history.push(named('b'));
    history.push(named('c'));
    history.push(named('d'));
    for (let i = 0; i < 100; i += 1) history.rewrite(append('!'));
    // "a" fell out of the three kept steps; the others got only what came after them.
    expect(history.undo(named('now'))?.name).toBe(`d${'!'.repeat(100)}`);
    expect(history.undo(named('x'))?.name).toBe(`c${'!'.repeat(100)}`);
    expect(history.undo(named('x'))?.name).toBe(`b${'!'.repeat(100)}`);
    expect(history.undo(named('x'))).toBeNull();
  });

  it('rewrites nothing without steps', () => {
    const history = createTimelineHistory();
    let calls = 0;
    history.rewrite((snapshot) => {
      calls += 1;
      return snapshot;
    });
    history.push(named('a'));
    expect(history.undo(named('now'))?.name).toBe('a');
    expect(calls).toBe(0);
  });
});
