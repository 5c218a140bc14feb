// The live rows of a chronicle card: the case events of the events store and,
// when the card includes them, the items of the timelines store (none until
// that store registers with the document stores).
import { useMemo, useSyncExternalStore } from 'react';
import type { ChronicleFilter } from '../model/boardRecords';
import type { Timeline } from '../model/registryRecords';
import { useCaseEvents } from '../registry/caseEventsStore';
import { currentTimelines, followDocStores } from '../model/docStores';
import { chronicleRows, type ChronicleRow } from './chronicleRows';

const followTimelines = (listener: () => void) => followDocStores(['timelines'], listener);

/** Every timeline of the page, following the timelines store once it registers. */
export function useCurrentTimelines(): Readonly<Record<string, Timeline>> {
  return useSyncExternalStore(followTimelines, currentTimelines);
}

export function useChronicleRows(caseId: string, filter: ChronicleFilter, includeTimelines: boolean): ChronicleRow[] {
  const events = useCaseEvents((s) => s.events);
  const timelines = useCurrentTimelines();
  const shownTimelines = includeTimelines ? timelines : null;
  return useMemo(
    () => chronicleRows(caseId, { events, timelines: shownTimelines ?? {} }, filter, includeTimelines),
    [caseId, events, shownTimelines, filter, includeTimelines],
  );
}
