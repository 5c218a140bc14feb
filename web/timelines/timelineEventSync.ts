// The synchronisation between timeline items and case events, installed once
// per page: legacy items get events, the timelines flush before an event's row
// is deleted, undo and redo take auto-created events along, and the two
// mirrors keep items and events equal.
import { guardedListener } from '../model/guardedListener';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore, deletedEventIds, timelineFlushHook } from '../registry/caseEventsStore';
import {
  addEventsToTimeline as addEvents,
  addEventToTimeline as addEvent,
  createEventOnTimeline as createOnTimeline,
  withAutoEventTracking as track,
  type AddCounts,
  type AddToTimelineResult,
} from './addToTimeline';
import { createEventToItemMirror, createItemToEventMirror } from './eventMirrors';
import { convertLegacyTimelineItems as convertLegacy } from './legacyItems';
import { createSyncContext, type SyncContext, type SyncStores } from './syncContext';
import { timelineHistoryListeners, timelinesStore } from './timelinesStore';
import { createUndoEventListener } from './undoEventListener';

export interface TimelineEventSync {
  context: SyncContext;
  addEventToTimeline(eventId: string, timelineId: string, category?: string | null): AddToTimelineResult;
  addEventsToTimeline(eventIds: readonly string[], timelineId: string): AddCounts;
  createEventOnTimeline(timelineId: string, time: number, category?: string | null): string | null;
  withAutoEventTracking<T>(fn: () => T): T;
  convertLegacyTimelineItems(restoreMissing?: boolean): void;
  /** Installs everything, once; later calls do nothing. */
  install(): void;
}

/** Runs the conversion on every change of the timelines, of the case list, and when the events have loaded. */
function watchLegacyItems(ctx: SyncContext): void {
  let timelines = ctx.timelines.getState().timelines;
  ctx.timelines.subscribe(guardedListener('zamiana dawnych elementów osi', (state) => {
    const previous = timelines;
    timelines = state.timelines;
    if (previous === timelines) return;
    const added = Object.keys(timelines).some((id) => !getOwn(previous, id));
    convertLegacy(ctx, added);
  }));
  let ready = ctx.events.getState().ready;
  ctx.events.subscribe(guardedListener('zamiana dawnych elementów osi', (state) => {
    const wasReady = ready;
    ready = state.ready;
    if (ready && !wasReady) convertLegacy(ctx, true);
  }));
  let cases = ctx.workspace.getState().cases;
  ctx.workspace.subscribe(guardedListener('zamiana dawnych elementów osi', (state) => {
    const previous = cases;
    cases = state.cases;
    if (previous !== cases) convertLegacy(ctx, true);
  }));
  convertLegacy(ctx, true);
}

export function createTimelineEventSync(stores: SyncStores): TimelineEventSync {
  const ctx = createSyncContext(stores);
  return {
    context: ctx,
    addEventToTimeline: (eventId, timelineId, category) => addEvent(ctx, eventId, timelineId, category),
    addEventsToTimeline: (eventIds, timelineId) => addEvents(ctx, eventIds, timelineId),
    createEventOnTimeline: (timelineId, time, category) => createOnTimeline(ctx, timelineId, time, category),
    withAutoEventTracking: (fn) => track(ctx, fn),
    convertLegacyTimelineItems: (restoreMissing = true) => convertLegacy(ctx, restoreMissing),
    install() {
      if (ctx.state.installed) return;
      ctx.state.installed = true;
      watchLegacyItems(ctx);
      ctx.flushHook.run = () => ctx.timelines.getState().flush();
      ctx.historyListeners.push(createUndoEventListener(ctx));
      ctx.events.subscribe(guardedListener('odbicie wydarzeń na osiach czasu', createEventToItemMirror(ctx)));
      ctx.timelines.subscribe(guardedListener('odbicie elementów osi w wydarzeniach', createItemToEventMirror(ctx)));
    },
  };
}

const pageSync = createTimelineEventSync({
  timelines: timelinesStore,
  events: caseEventsStore,
  workspace: workspaceStore,
  historyListeners: timelineHistoryListeners,
  deletedEventIds,
  flushHook: timelineFlushHook,
});

export const {
  addEventToTimeline,
  addEventsToTimeline,
  createEventOnTimeline,
  convertLegacyTimelineItems,
  install: installTimelineEventSync,
} = pageSync;

export function withAutoEventTracking<T>(fn: () => T): T {
  return pageSync.withAutoEventTracking(fn);
}
