// Fresh stores with the timeline and case-event synchronisation installed on
// them, kept in memory, for the tests of the synchronisation.
import { newCase, newTimelineItem } from '../model/recordFactories';
import type { Case } from '../model/boardRecords';
import type { CaseEvent, Timeline, TimelineItem } from '../model/registryRecords';
import { noPersistence } from '../model/workspaceFixtures';
import { createWorkspaceStore } from '../model/workspaceStore';
import { createCaseEventsStore, deletedEventIds, timelineFlushHook } from '../registry/caseEventsStore';
import { createTimelineEventSync } from './timelineEventSync';
import { createTimelinesStore, type TimelineHistoryListener } from './timelinesStore';

function memoryTable<T extends { id: string }>() {
  const rows = new Map<string, T>();
  return {
    rows,
    load: async () => [...rows.values()],
    put: async (record: T) => {
      rows.set(record.id, record);
    },
    remove: async (id: string) => {
      rows.delete(id);
    },
  };
}

export interface SyncFixtureOptions {
  /** Items put on a first timeline before the synchronisation is installed. */
  legacyItems?: TimelineItem[];
  /** Events in the store before it is installed. */
  events?: CaseEvent[];
}

export async function syncFixture(options: SyncFixtureOptions = {}) {
  deletedEventIds.clear();
  const caseRecord: Case = { ...newCase('Sprawa'), id: 'case' };
  const workspace = createWorkspaceStore(noPersistence);
  workspace.setState({ cases: [caseRecord], ready: true });
  const eventRows = memoryTable<CaseEvent>();
  for (const event of options.events ?? []) eventRows.rows.set(event.id, event);
  const events = createCaseEventsStore(eventRows, () => {});
  await events.getState().init();
  const timelineRows = memoryTable<Timeline>();
  const historyListeners: TimelineHistoryListener[] = [];
  const timelines = createTimelinesStore({ persistence: timelineRows, reportError: () => {}, historyListeners });
  const first = timelines.getState().createTimeline(caseRecord.id, 'Pierwsza');
  const second = timelines.getState().createTimeline(caseRecord.id, 'Druga');
  if (options.legacyItems) {
    const timeline = timelines.getState().timelines[first];
    timelines.setState({ timelines: { ...timelines.getState().timelines, [first]: { ...timeline, events: options.legacyItems } } });
  }
  const sync = createTimelineEventSync({
    timelines,
    events,
    workspace,
    historyListeners,
    deletedEventIds,
    flushHook: timelineFlushHook,
  });
  sync.install();

  const t = () => timelines.getState();
  const e = () => events.getState();
  return {
    workspace,
    events,
    timelines,
    sync,
    first,
    second,
    eventRows,
    timelineRows,
    t,
    e,
    items: (id: string) => t().timelines[id].events,
    item: (id: string, itemId: string) => t().timelines[id].events.find((i) => i.id === itemId),
    event: (id: string) => e().events[id] as CaseEvent | undefined,
    toasts: () => workspace.getState().toasts.map((toast) => toast.text),
  };
}

export type SyncFixture = Awaited<ReturnType<typeof syncFixture>>;

/** A legacy item: no event of its own. */
export function legacyItem(id: string, start: number, extra: Partial<TimelineItem> = {}): TimelineItem {
  return { ...newTimelineItem(start, 'Inne'), id, ...extra };
}
