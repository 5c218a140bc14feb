// What the document stores (maps, timelines) share: one undo history per
// document, forgotten with the document's held parts when it goes, the ids of
// a case's documents, and records that come in already written (an archive's).
import type { HeldRecords } from './heldParts';

/** Records already in the database joining the store's: they replace those with their ids. */
export function mergeById<T extends { id: string }>(
  current: Readonly<Record<string, T>>,
  incoming: readonly T[],
): Record<string, T> {
  const merged = { ...current };
  for (const record of incoming) merged[record.id] = record;
  return merged;
}

/** The ids of the case's documents. */
export function caseDocumentIds(documents: Readonly<Record<string, { id: string; caseId: string }>>, caseId: string): string[] {
  return Object.values(documents)
    .filter((document) => document.caseId === caseId)
    .map((document) => document.id);
}

export interface DocumentHistories<H> {
  /** The document's history, made on first use. */
  historyOf(id: string): H;
  /** The document's history, undefined while it has none. */
  get(id: string): H | undefined;
  all(): IterableIterator<H>;
  /** Forgets the histories and the held parts of documents that are gone. */
  forget(ids: readonly string[]): void;
}

export function createDocumentHistories<H>(create: () => H, held: Pick<HeldRecords, 'forget'>): DocumentHistories<H> {
  const histories = new Map<string, H>();
  return {
    historyOf(id) {
      let history = histories.get(id);
      if (history === undefined) {
        history = create();
        histories.set(id, history);
      }
      return history;
    },
    get: (id) => histories.get(id),
    all: () => histories.values(),
    forget(ids) {
      for (const id of ids) {
        histories.delete(id);
        held.forget(id);
      }
    },
  };
}
