// Dated and undated events of each case.
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { CaseEvent } from '../model/registryRecords';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { newCaseEvent } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import { dbDeleteEvent, dbLoadEvents, dbPutEvent } from '../model/persistence';
import { recordActivity } from '../model/activityRecording';
import { describeCaseEventAdded, describeCaseEventChange, describeCaseEventDeleted } from '../model/activityRecords';
import { setActivityNameResolver } from '../model/activityNames';
import { registerDataStore } from '../model/dataStores';
import { registerStartupLoad } from '../model/startup';
import { createHeldRecords } from '../model/heldParts';
import { enteringCaseEvents } from './caseEventEntry';
import { eventCountOfCase, normalizeCaseEvent } from './caseEvents';
import { createRecordStoreCore, selectorHook, withoutKey, type RecordPersistence } from './registryStoreKit';
import { reportSaveError } from './reportSaveError';

export { caseEventsOf, normalizeCaseEvent } from './caseEvents';

/** Ids of case events deleted since the page loaded; the timeline synchronisation never recreates them. */
export const deletedEventIds = new Set<string>();

/** Flushes the timelines store before an event's row is deleted; set by the timeline synchronisation. */
export const timelineFlushHook: { run: (() => Promise<void>) | null } = { run: null };

export interface CaseEventsState {
  ready: boolean;
  events: Record<string, CaseEvent>;
  init(): Promise<void>;
  /** Null, without a message, when the case already holds the most events allowed. */
  createEvent(caseId: string, patch?: Partial<CaseEvent>): string | null;
  updateEvent(id: string, patch: Partial<CaseEvent>): void;
  deleteEvent(id: string): void;
  restoreEvent(event: CaseEvent): void;
  /** Brings back every event not held, in one change of the store. */
  restoreEvents(events: readonly CaseEvent[]): void;
  removeCaseEvents(caseId: string): Promise<void>;
  /** Waits for the queue and for every deletion still running. */
  /** Records already written to the database (an archive's) join the store; nothing is scheduled. */
  importRecords(records: readonly CaseEvent[]): void;
  flush(): Promise<void>;
}

export type CaseEventsStore = StoreApi<CaseEventsState>;

export type CaseEventsPersistence = RecordPersistence<CaseEvent>;

export const caseEventsDatabase: CaseEventsPersistence = { load: dbLoadEvents, put: dbPutEvent, remove: dbDeleteEvent };

export function createCaseEventsStore(
  persistence: CaseEventsPersistence = caseEventsDatabase,
  reportError: (error: unknown) => void = reportSaveError,
): CaseEventsStore {
  const deletions = new Set<Promise<void>>();
  // What the reader could not read of each event, written back with it.
  const held = createHeldRecords();
  const reading: CaseEventsPersistence = {
    load: async () => enteringCaseEvents(await persistence.load(), 'baza danych', held),
    put: (event) => persistence.put(held.restore(event)),
    remove: (id) => {
      held.forget(id);
      return persistence.remove(id);
    },
  };

  return createStore<CaseEventsState>()((set, get) => {
    const core = createRecordStoreCore('event', 'events', set, get, reading, reportError);
    const { schedule, put } = core;

    return {
      ready: false,
      events: {},
      init: core.init,

      createEvent(caseId, patch = {}) {
        if (eventCountOfCase(get().events, caseId) >= MAX_EVENTS_PER_CASE) return null;
        const event = normalizeCaseEvent(newCaseEvent(caseId, patch));
        put(event);
        schedule(event.id);
        recordActivity(() => describeCaseEventAdded(event));
        return event.id;
      },

      updateEvent(id, patch) {
        const change = core.update(id, patch, normalizeCaseEvent);
        if (change) recordActivity(() => describeCaseEventChange(change.old, change.next));
      },

      deleteEvent(id) {
        const old = getOwn(get().events, id);
        if (!old) return;
        deletedEventIds.add(id);
        set((s) => ({ events: withoutKey(s.events, id) }));
        // The timelines drop the items mirroring the event first, so their saved copies never
        // bring the event back; only then does its row go.
        const deletion = (async () => {
          try {
            await timelineFlushHook.run?.();
          } catch {
            // A failed timelines flush does not keep the event.
          }
          try {
            await persistence.remove(id);
          } catch (error) {
            reportError(error);
          }
        })();
        deletions.add(deletion);
        void deletion.finally(() => deletions.delete(deletion));
        recordActivity(() => describeCaseEventDeleted(old));
      },

      restoreEvent(event) {
        get().restoreEvents([event]);
      },

      restoreEvents(events) {
        const held = get().events;
        const back = events.filter((event) => !getOwn(held, event.id));
        if (back.length === 0) return;
        for (const event of back) deletedEventIds.delete(event.id);
        set((s) => ({ events: { ...s.events, ...Object.fromEntries(back.map((event) => [event.id, event])) } }));
        for (const event of back) schedule(event.id);
      },

      async removeCaseEvents(caseId) {
        const events = get().events;
        const kept = Object.fromEntries(Object.entries(events).filter(([, e]) => e.caseId !== caseId));
        if (Object.keys(kept).length === Object.keys(events).length) return;
        set({ events: kept });
        await core.flush();
      },

      importRecords: core.importRecords,

      async flush() {
        await core.flush();
        await Promise.allSettled([...deletions]);
      },
    };
  });
}

export const caseEventsStore = createCaseEventsStore();
export const useCaseEvents = selectorHook(caseEventsStore);

/** Hands the case events' load, flush and activity names to the page. */
export function installCaseEventsStore(): () => void {
  const uninstallers = [
    registerStartupLoad('events', caseEventsStore),
    registerDataStore('events', { flush: () => caseEventsStore.getState().flush() }),
    setActivityNameResolver('event', (id) => getOwn(caseEventsStore.getState().events, id)?.title),
  ];
  return () => uninstallers.forEach((uninstall) => uninstall());
}
