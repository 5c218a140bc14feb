import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { activityLogStore } from '../model/activityLog';
import { withoutActivity } from '../model/activityRecording';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { createTimelinesStore, type TimelineHistoryListener, type TimelinesPersistence } from './timelinesStore';
import { appendItems, shiftItems } from './timelineItemOps';
import { installActivityLogStore } from '../model/activityLog';

installActivityLogStore();

function memory(initial: Timeline[] = []) {
  const rows = new Map(initial.map((r) => [r.id, r]));
  const log: string[] = [];
  const persistence: TimelinesPersistence = {
    load: async () => [...rows.values()],
    put: async (r) => {
      log.push(`put ${r.id} ${r.events.length}`);
      rows.set(r.id, r);
    },
    remove: async (id) => {
      log.push(`remove ${id}`);
      rows.delete(id);
    },
  };
  return { rows, log, persistence };
}

function setup(initial: Timeline[] = []) {
  const db = memory(initial);
  const reportError = vi.fn();
  const listener = vi.fn<TimelineHistoryListener>();
  const store = createTimelinesStore({ persistence: db.persistence, reportError, historyListeners: [listener] });
  return { db, reportError, listener, store, s: () => store.getState() };
}

const addItem = (id: string, start: number) => (tl: Timeline) =>
  appendItems(tl, [{ ...newTimelineItem(start, 'Inne'), id }]);

const itemIds = (tl: Timeline | undefined) => tl?.events.map((i) => i.id);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  vi.setSystemTime(1_000_000);
  activityLogStore.getState().clear();
});
afterEach(() => vi.useRealTimers());

describe('timelinesStore', () => {
  it('loads the table with a timeline made before the load winning', async () => {
    const stored = { ...newTimeline('c', 'Stara'), id: 't1' };
    const other = { ...newTimeline('c', 'Inna'), id: 't2' };
    const { store, s } = setup([stored, other]);
    const made = s().createTimeline('c');
    store.setState({ timelines: { ...s().timelines, t1: { ...stored, name: 'Nowa' } } });
    await s().init();
    expect(s().ready).toBe(true);
    expect(s().timelines.t1.name).toBe('Nowa');
    expect(Object.keys(s().timelines).sort()).toEqual([made, 't1', 't2'].sort());
  });

  it('makes "Oś czasu" by default and saves it once, 500 ms after the last change', async () => {
    const { db, s } = setup();
    const id = s().createTimeline('c');
    s().renameTimeline(id, 'Ostatnie godziny');
    s().changeTimeline(id, addItem('a', 0));
    expect(s().timelines[id].name).toBe('Ostatnie godziny');
    await vi.advanceTimersByTimeAsync(499);
    expect(db.log).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(db.log).toEqual([`put ${id} 1`]);
    expect(db.rows.get(id)?.name).toBe('Ostatnie godziny');
    expect(newTimeline('c').name).toBe('Oś czasu');
  });

  it('undoes items and categories only, keeps name and view, and tells the listeners', () => {
    const { listener, s } = setup();
    const id = s().createTimeline('c');
    s().changeTimeline(id, addItem('a', 0));
    s().changeTimeline(id, (tl) => ({ ...tl, categories: [{ name: 'X', color: '#fff' }] }));
    s().renameTimeline(id, 'Nowa nazwa');
    s().setTimelineView(id, { start: 5, end: 10 });
    const before = s().timelines[id];
    const version = s().historyVersion;

    s().undo(id);
    const after = s().timelines[id];
    expect(after.categories.map((c) => c.name)).toContain('Telefon');
    expect(itemIds(after)).toEqual(['a']);
    expect(after.name).toBe('Nowa nazwa');
    expect(after.view).toEqual({ start: 5, end: 10 });
    expect(s().historyVersion).toBe(version + 1);
    expect(listener).toHaveBeenCalledExactlyOnceWith(id, before, after, 'undo');

    s().undo(id);
    expect(itemIds(s().timelines[id])).toEqual([]);
    s().undo(id);
    expect(listener).toHaveBeenCalledTimes(2);
    s().redo(id);
    expect(itemIds(s().timelines[id])).toEqual(['a']);
    expect(listener.mock.calls.at(-1)?.[3]).toBe('redo');
  });

  it('pushes a step for a change that changes nothing, and never for a view change', () => {
    const { s } = setup();
    const id = s().createTimeline('c');
    const updatedAt = s().timelines[id].updatedAt;
    vi.setSystemTime(2_000_000);
    s().setTimelineView(id, { start: 0, end: 60000 });
    expect(s().timelines[id].updatedAt).toBe(updatedAt);
    expect(s().canUndo(id)).toBe(false);
    s().changeTimeline(id, (tl) => tl);
    expect(s().canUndo(id)).toBe(true);
  });

  it('undoes a whole drag in one step and empties redo with every new step', () => {
    const { s } = setup();
    const id = s().createTimeline('c');
    s().changeTimeline(id, addItem('a', 0));
    s().beginGesture(id);
    for (let step = 1; step <= 5; step += 1) s().changeTimeline(id, (tl) => shiftItems(tl, ['a'], 10), { record: false });
    expect(s().timelines[id].events[0].start).toBe(50);
    s().undo(id);
    expect(s().timelines[id].events[0].start).toBe(0);
    expect(s().canRedo(id)).toBe(true);
    s().changeTimeline(id, addItem('b', 0));
    expect(s().canRedo(id)).toBe(false);
  });

  it('keeps the newest 200 steps', () => {
    const { s } = setup();
    const id = s().createTimeline('c');
    for (let i = 0; i < 201; i += 1) s().changeTimeline(id, addItem(`i${i}`, i));
    let undone = 0;
    while (s().canUndo(id)) {
      s().undo(id);
      undone += 1;
    }
    expect(undone).toBe(200);
    expect(itemIds(s().timelines[id])).toEqual(['i0']);
  });

  it('rewrites every stored step through patchHistory without saving or bumping the version', async () => {
    const { db, s } = setup();
    const id = s().createTimeline('c');
    await s().flush();
    s().changeTimeline(id, addItem('a', 0));
    s().changeTimeline(id, addItem('b', 0));
    s().undo(id);
    await s().flush();
    db.log.length = 0;
    const version = s().historyVersion;
    s().patchHistory(id, (snapshot) => ({ ...snapshot, events: snapshot.events.map((i) => ({ ...i, title: 'P' })) }));
    expect(s().historyVersion).toBe(version);
    await vi.advanceTimersByTimeAsync(1000);
    expect(db.log).toEqual([]);
    s().undo(id);
    expect(s().timelines[id].events).toEqual([]);
    s().redo(id);
    s().redo(id);
    expect(s().timelines[id].events.map((i) => i.title)).toEqual(['P', 'P']);
  });

  it('records one activity entry per change, none from inside withoutActivity or from undo', () => {
    const { s } = setup();
    const id = s().createTimeline('c');
    s().changeTimeline(id, addItem('a', 0));
    withoutActivity(() => s().changeTimeline(id, addItem('b', 0)));
    s().undo(id);
    expect(activityLogStore.getState().entries.map((e) => e.label)).toEqual(['Dodano wydarzenie „Wydarzenie”']);
  });

  it('deletes a timeline after flushing its saves, with its history, the row last', async () => {
    const { db, reportError, s } = setup();
    const id = s().createTimeline('c');
    s().changeTimeline(id, addItem('a', 0));
    const version = s().historyVersion;
    await s().deleteTimeline(id);
    expect(db.log).toEqual([`put ${id} 1`, `remove ${id}`]);
    expect(s().timelines[id]).toBeUndefined();
    expect(s().canUndo(id)).toBe(false);
    expect(s().historyVersion).toBe(version + 1);
    expect(reportError).not.toHaveBeenCalled();
    await s().deleteTimeline('none');
    expect(db.log).toHaveLength(2);
  });

  it('reports a failed save and a failed delete', async () => {
    const { db, reportError, s } = setup();
    const failure = new Error('disk');
    db.persistence.put = async () => Promise.reject(failure);
    db.persistence.remove = async () => Promise.reject(failure);
    const id = s().createTimeline('c');
    await s().flush();
    expect(reportError).toHaveBeenCalledWith(failure);
    await s().deleteTimeline(id);
    expect(reportError).toHaveBeenCalledTimes(2);
    expect(s().timelines[id]).toBeUndefined();
  });

  it('drops the timelines of a case and their histories, deleting no rows', async () => {
    const { db, s } = setup();
    const gone = s().createTimeline('c1');
    const kept = s().createTimeline('c2');
    s().changeTimeline(gone, addItem('a', 0));
    await s().removeCaseTimelines('c1');
    expect(Object.keys(s().timelines)).toEqual([kept]);
    expect(s().canUndo(gone)).toBe(false);
    expect(db.log.some((line) => line.startsWith('remove'))).toBe(false);
    expect(db.rows.has(gone)).toBe(false);
  });
});
