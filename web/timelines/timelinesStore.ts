// Every timeline of every case, each saved on its own key and with one undo
// history per timeline. Undo and redo bring back items and categories only
// and then tell the history listeners (the case-event synchronisation).
import { createStore, type StoreApi } from 'zustand/vanilla';
import { describeTimelineChange } from '../model/activityDocuments';
import { recordActivity, sealActivity } from '../model/activityRecording';
import { devFreeze } from '../model/devFreeze';
import { dbDeleteTimeline, dbLoadTimelines, dbPutTimeline } from '../model/persistence';
import { newTimeline } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import type { Timeline } from '../model/registryRecords';
import type { TimeRange } from '../model/boardRecords';
import {
  createRecordSaveQueue,
  overlayLoaded,
  selectorHook,
  withoutKey,
  type RecordPersistence,
} from '../registry/registryStoreKit';
import { reportSaveError } from '../registry/reportSaveError';
import { createHeldRecords } from '../model/heldParts';
import { caseDocumentIds, createDocumentHistories, mergeById } from '../model/documentStoreKit';
import { enteringTimelines } from './timelineEntry';
import { createTimelineHistory, type TimelineHistory } from './timelineHistory';

export type HistoryKind = 'undo' | 'redo';

/** Called after every undo and redo that restored a step. */
export type TimelineHistoryListener = (timelineId: string, before: Timeline, after: Timeline, kind: HistoryKind) => void;

export interface ChangeTimelineOptions {
  /** Push the current record as an undo step first; default true. */
  record?: boolean;
}

export interface TimelinesState {
  ready: boolean;
  timelines: Record<string, Timeline>;
  /** Grows whenever any timeline's undo history changes. */
  historyVersion: number;
  init(): Promise<void>;
  createTimeline(caseId: string, name?: string): string;
  renameTimeline(id: string, name: string): void;
  deleteTimeline(id: string): Promise<void>;
  removeCaseTimelines(caseId: string): Promise<void>;
  changeTimeline(id: string, fn: (timeline: Timeline) => Timeline, options?: ChangeTimelineOptions): void;
  /** Rewrites every stored undo and redo step of the timeline; saves nothing. */
  patchHistory(id: string, fn: (snapshot: Timeline) => Timeline): void;
  beginGesture(id: string): void;
  setTimelineView(id: string, view: TimeRange): void;
  undo(id: string): void;
  redo(id: string): void;
  canUndo(id: string): boolean;
  canRedo(id: string): boolean;
  /** Timelines already written to the database (an archive's) join the store; nothing is scheduled. */
  importTimelines(timelines: readonly Timeline[]): void;
  flush(): Promise<void>;
}

export type TimelinesStore = StoreApi<TimelinesState>;

export type TimelinesPersistence = RecordPersistence<Timeline>;

export const timelinesDatabase: TimelinesPersistence = {
  load: dbLoadTimelines,
  put: dbPutTimeline,
  remove: dbDeleteTimeline,
};

export interface TimelinesStoreOptions {
  persistence?: TimelinesPersistence;
  reportError?: (error: unknown) => void;
  /** The listeners told of every undo and redo; the store reads the list when it calls them. */
  historyListeners?: TimelineHistoryListener[];
}

export function createTimelinesStore(options: TimelinesStoreOptions = {}): TimelinesStore {
  const persistence = options.persistence ?? timelinesDatabase;
  const reportError = options.reportError ?? reportSaveError;
  const historyListeners = options.historyListeners ?? [];
  // What the reader could not read of each timeline, written back with it.
  const held = createHeldRecords();
  const histories = createDocumentHistories<TimelineHistory>(createTimelineHistory, held);
  const writes: Pick<TimelinesPersistence, 'put'> = { put: (timeline) => persistence.put(held.restore(timeline)) };

  return createStore<TimelinesState>()((rawSet, get) => {
    const set = (update: (state: TimelinesState) => Partial<TimelinesState>): void => {
      rawSet((state) => {
        const partial = update(state);
        if (partial.timelines) devFreeze(partial.timelines);
        return partial;
      });
    };
    const queue = createRecordSaveQueue('timeline', () => get().timelines, writes, reportError);

    const historyOf = histories.historyOf;

    const restore = (id: string, kind: HistoryKind): void => {
      const before = getOwn(get().timelines, id);
      const history = histories.get(id);
      if (!before || !history) return;
      const snapshot = kind === 'undo' ? history.undo(before) : history.redo(before);
      if (snapshot === null) return;
      const after: Timeline = {
        ...before,
        events: snapshot.events,
        categories: snapshot.categories,
        updatedAt: Date.now(),
      };
      set((s) => ({ timelines: { ...s.timelines, [id]: after }, historyVersion: s.historyVersion + 1 }));
      queue.schedule(id);
      for (const listener of [...historyListeners]) listener(id, before, after, kind);
    };

    return {
      ready: false,
      timelines: {},
      historyVersion: 0,

      async init() {
        const loaded = enteringTimelines(await persistence.load(), 'baza danych', held);
        set((s) => ({ timelines: overlayLoaded(loaded, s.timelines), ready: true }));
      },

      createTimeline(caseId, name) {
        const timeline = newTimeline(caseId, name);
        set((s) => ({ timelines: { ...s.timelines, [timeline.id]: timeline } }));
        queue.schedule(timeline.id);
        return timeline.id;
      },

      renameTimeline(id, name) {
        const timeline = getOwn(get().timelines, id);
        if (!timeline) return;
        set((s) => ({ timelines: { ...s.timelines, [id]: { ...timeline, name, updatedAt: Date.now() } } }));
        queue.schedule(id);
      },

      async deleteTimeline(id) {
        if (!getOwn(get().timelines, id)) return;
        await queue.flush();
        histories.forget([id]);
        if (getOwn(get().timelines, id)) {
          set((s) => ({ timelines: withoutKey(s.timelines, id), historyVersion: s.historyVersion + 1 }));
        }
        try {
          await persistence.remove(id);
        } catch (error) {
          reportError(error);
        }
      },

      async removeCaseTimelines(caseId) {
        const ids = caseDocumentIds(get().timelines, caseId);
        if (ids.length === 0) return;
        histories.forget(ids);
        set((s) => {
          const timelines = { ...s.timelines };
          for (const id of ids) delete timelines[id];
          return { timelines, historyVersion: s.historyVersion + 1 };
        });
        await queue.flush();
      },

      changeTimeline(id, fn, changeOptions = {}) {
        const before = getOwn(get().timelines, id);
        if (!before) return;
        const isRecorded = changeOptions.record !== false;
        // A step is pushed even when fn changes nothing: the caller asked for one.
        if (isRecorded) historyOf(id).push(before);
        const after = fn(before);
        set((s) => ({
          timelines: { ...s.timelines, [id]: after },
          ...(isRecorded ? { historyVersion: s.historyVersion + 1 } : {}),
        }));
        queue.schedule(id);
        recordActivity(() => describeTimelineChange(before, after));
      },

      patchHistory(id, fn) {
        histories.get(id)?.rewrite(fn);
      },

      beginGesture(id) {
        const timeline = getOwn(get().timelines, id);
        if (!timeline) return;
        sealActivity();
        historyOf(id).push(timeline);
        set((s) => ({ historyVersion: s.historyVersion + 1 }));
      },

      setTimelineView(id, view) {
        const timeline = getOwn(get().timelines, id);
        if (!timeline) return;
        set((s) => ({ timelines: { ...s.timelines, [id]: { ...timeline, view } } }));
        queue.schedule(id);
      },

      undo: (id) => restore(id, 'undo'),
      redo: (id) => restore(id, 'redo'),

      canUndo: (id) => getOwn(get().timelines, id) !== undefined && (histories.get(id)?.canUndo() ?? false),
      canRedo: (id) => getOwn(get().timelines, id) !== undefined && (histories.get(id)?.canRedo() ?? false),

      importTimelines(timelines) {
        set((s) => ({ timelines: mergeById(s.timelines, timelines) }));
      },

      flush: () => queue.flush(),
    };
  });
}

/** Told of every undo and redo of the page's timelines; the case-event synchronisation adds its listener. */
export const timelineHistoryListeners: TimelineHistoryListener[] = [];

export const timelinesStore = createTimelinesStore({ historyListeners: timelineHistoryListeners });
export const useTimelines = selectorHook(timelinesStore);
