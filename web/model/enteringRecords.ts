// What the readers of maps, timelines and case events tell about a record
// as it enters a store: a refused record on the console and, when it names
// its case, in the case drawer; a record read with parts held the same way.
import {
  clearDocumentNotices,
  partialText,
  reportDocumentNotice,
  unreadableText,
  type NoticeDocKind,
} from './documentNotices';
import type { HeldParts, HeldRecords } from './heldParts';

export interface Refusal {
  id: string | null;
  caseId: string | null;
  name: string;
}

export interface PartialRead {
  id: string;
  caseId: string;
  name: string;
  /** Entries of the record's lists left out. */
  skipped: number;
  /** Fields whose stored value is read as another. */
  heldFields: readonly string[];
}

export function reportRefused(kind: NoticeDocKind, source: string, refusal: Refusal, record: unknown): void {
  console.warn(`Pominięto zapis, którego nie da się odczytać (${source})`, kind, record);
  if (refusal.id === null || refusal.caseId === null) return;
  reportDocumentNotice({
    kind,
    id: refusal.id,
    caseId: refusal.caseId,
    name: refusal.name,
    reason: 'unreadable',
    text: unreadableText(kind, refusal.name, refusal.id),
  });
}

export function reportRead(kind: NoticeDocKind, source: string, read: PartialRead): void {
  if (read.skipped === 0 && read.heldFields.length === 0) {
    clearDocumentNotices(kind, read.id, ['unreadable', 'partial']);
    return;
  }
  console.warn(`Odczytano zapis bez części, których nie da się odczytać (${source})`, kind, read);
  clearDocumentNotices(kind, read.id, ['unreadable']);
  reportDocumentNotice({
    kind,
    id: read.id,
    caseId: read.caseId,
    name: read.name,
    reason: 'partial',
    text: partialText(kind, read.name, read.id, read.skipped, read.heldFields),
  });
}

/** What a reader made of one stored record: refused, or the record with what it held. */
export type EnteringRead<T> = ({ ok: false } & Refusal) | { ok: true; record: T; held: HeldParts; read: PartialRead };

/**
 * Every record of a load, as the page uses them: the refused ones left out
 * and named in the case drawer, what was held noted in `held` for the writes.
 */
export function enteringRecords<T>(
  kind: NoticeDocKind,
  stored: readonly unknown[],
  source: string,
  held: HeldRecords | undefined,
  read: (record: unknown) => EnteringRead<T>,
): T[] {
  const records: T[] = [];
  for (const record of stored) {
    const entry = read(record);
    if (!entry.ok) {
      reportRefused(kind, source, entry, record);
      continue;
    }
    held?.set(entry.read.id, entry.held);
    reportRead(kind, source, entry.read);
    records.push(entry.record);
  }
  return records;
}
