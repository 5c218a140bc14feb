// The maps and timelines of the registered stores as hooks: empty until
// those stores register, re-rendering on every change of their records.
import { useSyncExternalStore } from 'react';
import type { MapDocument, Timeline } from './registryRecords';
import { currentMaps, currentTimelines, followDocStores } from './docStores';

const subscribeMaps = (listener: () => void) => followDocStores(['maps'], listener);
const subscribeTimelines = (listener: () => void) => followDocStores(['timelines'], listener);

export function useMaps(): Readonly<Record<string, MapDocument>> {
  return useSyncExternalStore(subscribeMaps, currentMaps, currentMaps);
}

export function useTimelines(): Readonly<Record<string, Timeline>> {
  return useSyncExternalStore(subscribeTimelines, currentTimelines, currentTimelines);
}

function ofCase<T extends { caseId: string }>(records: Readonly<Record<string, T>>, caseId: string): T[] {
  return Object.values(records).filter((record) => record.caseId === caseId);
}

/** The case's documents oldest first. */
export function docsOfCase<T extends { caseId: string; createdAt: number }>(
  records: Readonly<Record<string, T>>,
  caseId: string,
): T[] {
  return ofCase(records, caseId).sort((a, b) => a.createdAt - b.createdAt);
}

const collator = new Intl.Collator('pl');

/** The case's documents by name in Polish order. */
export function docsOfCaseByName<T extends { caseId: string; name: string }>(
  records: Readonly<Record<string, T>>,
  caseId: string,
): T[] {
  return ofCase(records, caseId).sort((a, b) => collator.compare(a.name, b.name));
}
