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
