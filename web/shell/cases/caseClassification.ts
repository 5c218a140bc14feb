// The status and priority of a case with their labels, in menu order.
import type { Case, CasePriority, CaseStatus } from '../../model/boardRecords';

export const CASE_STATUSES: readonly CaseStatus[] = Object.freeze(['open', 'active', 'closed']);
export const CASE_PRIORITIES: readonly CasePriority[] = Object.freeze(['low', 'high']);

export const STATUS_LABELS: Readonly<Record<CaseStatus, string>> = Object.freeze({
  open: 'Otwarte',
  active: 'W toku',
  closed: 'Zamknięte',
});

export const PRIORITY_LABELS: Readonly<Record<CasePriority, string>> = Object.freeze({
  low: 'Niski',
  high: 'Wysoki',
});

export const NO_PRIORITY_LABEL = 'Brak';

/** The case's status; `open` when it has none (or one this version does not know). */
export function caseStatus(record: Pick<Case, 'status'>): CaseStatus {
  return record.status !== undefined && CASE_STATUSES.includes(record.status) ? record.status : 'open';
}

/** The case's priority, or null when it has none this version knows. */
export function casePriority(record: Pick<Case, 'priority'>): CasePriority | null {
  return record.priority !== undefined && CASE_PRIORITIES.includes(record.priority) ? record.priority : null;
}
