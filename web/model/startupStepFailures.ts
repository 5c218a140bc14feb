// A step the page runs on one record as it loads (the linking of a
// timeline's items to case events, say) that failed: the record is named on
// the console and in the case drawer, and the load goes on without the step.
import { reportDocumentNotice, startupStepText, type NoticeDocKind } from './documentNotices';

interface NamedRecord {
  id: string;
  caseId: string;
  name?: unknown;
  title?: unknown;
}

export function reportStartupStepFailure(kind: NoticeDocKind, record: NamedRecord, error: unknown): void {
  console.error('Nie udało się przygotować zapisu przy wczytaniu', kind, record.id, error);
  const name = typeof record.name === 'string' ? record.name : typeof record.title === 'string' ? record.title : '';
  reportDocumentNotice({
    kind,
    id: record.id,
    caseId: record.caseId,
    name,
    reason: 'startupStep',
    text: startupStepText(kind, name, record.id),
  });
}
