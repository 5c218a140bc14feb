// The stores the timeline and case-event synchronisation works on and the
// state it keeps for the life of the page.
import type { CaseEvent } from '../model/registryRecords';
import type { WorkspaceStore } from '../model/workspaceStore';
import type { CaseEventsStore } from '../registry/caseEventsStore';
import type { TimelineHistoryListener, TimelinesStore } from './timelinesStore';

export interface SyncStores {
  timelines: TimelinesStore;
  events: CaseEventsStore;
  workspace: WorkspaceStore;
  historyListeners: TimelineHistoryListener[];
  /** Ids of the events deleted since the page loaded. */
  deletedEventIds: ReadonlySet<string>;
  /** Runs the timelines' flush before an event's row is deleted; the installer fills it. */
  flushHook: { run: (() => Promise<void>) | null };
}

/** An event made for a new item, with the event as it was right after the item was added. */
export interface AutoCreatedEvent {
  timelineId: string;
  itemId: string;
  snapshot: CaseEvent;
}

export interface SyncState {
  autoCreatedEvents: Map<string, AutoCreatedEvent>;
  /** Events an undo deleted, kept for the redo (or a conversion) that brings them back. */
  stashedEvents: Map<string, CaseEvent>;
  trackingDepth: number;
  /** The timeline whose item change is being written to its event. */
  syncingTimelineId: string | null;
  /** Set while an undo deletes an untouched auto-created event. */
  deletingAutoEvent: boolean;
  converting: boolean;
  limitToastShown: boolean;
  installed: boolean;
}

export interface SyncContext extends SyncStores {
  state: SyncState;
}

export function createSyncContext(stores: SyncStores): SyncContext {
  return {
    ...stores,
    state: {
      autoCreatedEvents: new Map(),
      stashedEvents: new Map(),
      trackingDepth: 0,
      syncingTimelineId: null,
      deletingAutoEvent: false,
      converting: false,
      limitToastShown: false,
      installed: false,
    },
  };
}

/** Runs fn with a field of the state set, putting back what it held before, whatever happens. */
export function withStateSet<K extends 'syncingTimelineId' | 'deletingAutoEvent', T>(
  state: SyncState,
  key: K,
  value: SyncState[K],
  fn: () => T,
): T {
  const outer = state[key];
  state[key] = value;
  try {
    return fn();
  } finally {
    state[key] = outer;
  }
}
