import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ConnectionElement } from '../model/boardRecords';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { setTheme } from '../ui/theme';
import { connectEnds } from './connectEnds';
import {
  activate,
  activeBoard,
  boardOf,
  caseEvent,
  eventCard,
  mapWindowAt,
  noteAt,
  person,
  personCard,
  place,
  placeCard,
  seedRegistry,
  toastTexts,
} from './threadFixtures';
import { threadPromptStore } from './threadPromptStore';
import { setThreadStartEnd, threadStartStore } from './threadStartStore';
import { threadStyleStore } from './threadStyleStore';

const threads = (): ConnectionElement[] =>
  activeBoard().elements.filter((e): e is ConnectionElement => e.kind === 'connection');
const eventOf = (id: string) => caseEventsStore.getState().events[id];

beforeEach(() => {
  setTheme('pd');
  threadStyleStore.setState({}, true);
  threadStartStore.setState({ from: null }, true);
  threadPromptStore.setState({ bubble: null, swap: null });
  seedRegistry({
    persons: [person('jan', 'Jan', 'Kowalski'), person('anna', 'Anna', '')],
    places: [place('bank', 'Bank'), place('port', 'Port')],
    events: [
      caseEvent('napad', { title: '  Napad ', placeId: null }),
      caseEvent('untitled', { title: ' ', placeId: 'bank' }),
      caseEvent('lost-place', { title: 'Ucieczka', placeId: 'demolished' }),
    ],
  });
  activate(
    boardOf([
      personCard('P', 'jan'),
      personCard('P-again', 'jan'),
      personCard('P-gone', 'nobody'),
      placeCard('L', 'bank'),
      placeCard('L2', 'port'),
      eventCard('E', 'napad'),
      eventCard('E-untitled', 'untitled'),
      eventCard('E-lost', 'lost-place'),
      mapWindowAt('M', 'map-1'),
      noteAt('N1'),
      noteAt('N2', undefined, { z: 7 }),
    ]),
  );
});

afterEach(() => setTheme('pd'));

describe('connectEnds', () => {
  it('adds one thread on top as one undo step, in the theme colour and without a width of its own', () => {
    workspaceStore.setState({ tool: 'connection' });
    setThreadStartEnd('N1');
    connectEnds({ id: 'N1' }, { id: 'N2' });
    expect(threads()).toEqual([
      expect.objectContaining({ fromId: 'N1', toId: 'N2', color: '#c0392b', label: '', z: 8 }),
    ]);
    expect('width' in threads()[0]).toBe(false);
    expect(threadStartStore.getState()).toEqual({ from: null });
    expect(workspaceStore.getState().tool).toBe('select');
    workspaceStore.getState().undo();
    expect(threads()).toEqual([]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });

  it('takes the last chosen colour and width, and the cork colour on cork', () => {
    threadStyleStore.setState({ color: '#1f6fd0', width: 4 });
    connectEnds({ id: 'N1' }, { id: 'N2' });
    setTheme('crime');
    threadStyleStore.setState({}, true);
    connectEnds({ id: 'N1' }, { id: 'L' });
    expect(threads().map((t) => [t.color, t.width])).toEqual([
      ['#1f6fd0', 4],
      ['#a3141b', undefined],
    ]);
  });

  it('carries the items of ends inside windows, and joins two items of one window', () => {
    connectEnds({ id: 'M', item: 'shape-1' }, { id: 'M', item: 'shape-2' });
    expect(threads()).toEqual([expect.objectContaining({ fromId: 'M', fromItem: 'shape-1', toId: 'M', toItem: 'shape-2' })]);
  });

  it.each([
    ['an element to itself', { id: 'N1' }, { id: 'N1' }],
    ['a window to one of its own items', { id: 'M' }, { id: 'M', item: 'shape-1' }],
  ])('adds nothing for %s, yet clears the first end and leaves the tool', (_name, a, b) => {
    workspaceStore.setState({ tool: 'connection' });
    setThreadStartEnd('N1');
    connectEnds(a, b);
    expect(threads()).toEqual([]);
    expect(workspaceStore.getState().canUndo()).toBe(false);
    expect(threadStartStore.getState().from).toBeNull();
    expect(workspaceStore.getState().tool).toBe('select');
  });

  it('makes no second thread between the same ends in either direction and says nothing', () => {
    connectEnds({ id: 'P' }, { id: 'E' });
    workspaceStore.setState({ toasts: [] });
    connectEnds({ id: 'E' }, { id: 'P' });
    connectEnds({ id: 'P' }, { id: 'E' });
    expect(threads()).toHaveLength(1);
    expect(toastTexts()).toEqual([]);
  });
});

describe('what a new thread means', () => {
  it('adds the person to the event, last, with a toast naming both', () => {
    caseEventsStore.getState().updateEvent('napad', { personIds: ['anna'] });
    connectEnds({ id: 'P' }, { id: 'E' });
    expect(eventOf('napad').personIds).toEqual(['anna', 'jan']);
    expect(toastTexts()).toEqual(['info: Dopisano Jan Kowalski do wydarzenia „Napad”.']);
  });

  it('adds nothing and says nothing for a second card of a person the event lists', () => {
    connectEnds({ id: 'E' }, { id: 'P' });
    workspaceStore.setState({ toasts: [] });
    connectEnds({ id: 'P-again' }, { id: 'E' });
    expect(threads()).toHaveLength(2);
    expect(eventOf('napad').personIds).toEqual(['jan']);
    expect(toastTexts()).toEqual([]);
  });

  it('refuses a 201st person with an error toast and keeps the thread', () => {
    const full = Array.from({ length: 200 }, (_, i) => `p${i}`);
    caseEventsStore.getState().updateEvent('napad', { personIds: full });
    connectEnds({ id: 'P' }, { id: 'E' });
    expect(eventOf('napad').personIds).toEqual(full);
    expect(toastTexts()).toEqual(['error: Wydarzenie ma już 200 osób.']);
    expect(threads()).toHaveLength(1);
  });

  it('means nothing for a person card whose person is gone', () => {
    connectEnds({ id: 'P-gone' }, { id: 'E' });
    expect(eventOf('napad').personIds).toEqual([]);
    expect(toastTexts()).toEqual([]);
  });

  it('sets the place of an event without one, naming the shown title', () => {
    connectEnds({ id: 'L' }, { id: 'E' });
    expect(eventOf('napad').placeId).toBe('bank');
    expect(toastTexts()).toEqual(['info: Miejsce wydarzenia „Napad”: Bank.']);
  });

  it('sets the place without a question when the old one no longer exists', () => {
    connectEnds({ id: 'E-lost' }, { id: 'L2' });
    expect(eventOf('lost-place').placeId).toBe('port');
    expect(threadPromptStore.getState().swap).toBeNull();
    expect(toastTexts()).toEqual(['info: Miejsce wydarzenia „Ucieczka”: Port.']);
  });

  it('asks before replacing a place that exists, changing nothing yet', () => {
    connectEnds({ id: 'E-untitled' }, { id: 'L2' });
    expect(threadPromptStore.getState().swap).toEqual({ eventId: 'untitled', placeId: 'port' });
    expect(eventOf('untitled').placeId).toBe('bank');
    expect(toastTexts()).toEqual([]);
  });

  it('does nothing when the event already has that place', () => {
    connectEnds({ id: 'E-untitled' }, { id: 'L' });
    expect(threadPromptStore.getState().swap).toBeNull();
    expect(toastTexts()).toEqual([]);
  });

  it('offers the stay bubble for a person and a place pin, naming the new thread', () => {
    connectEnds({ id: 'P' }, { id: 'M', item: 'place:port' });
    expect(threadPromptStore.getState().bubble).toEqual({
      boardId: activeBoard().id,
      connectionId: threads()[0].id,
      personId: 'jan',
      placeId: 'port',
    });
  });

  it('offers no bubble for a thread to a map shape', () => {
    connectEnds({ id: 'P' }, { id: 'M', item: 'area-1' });
    expect(threadPromptStore.getState().bubble).toBeNull();
  });
});
