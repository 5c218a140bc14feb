// The notices of documents that did not come in whole or did not open,
// at the top of the case drawer, each under the name of its case.
import { useDocumentNotices } from '../../model/documentNotices';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';

export function DocumentNoticesList() {
  const notices = useDocumentNotices((s) => s.notices);
  const cases = useWorkspace((s) => s.cases);
  if (notices.length === 0) return null;
  const caseNames: Record<string, string> = {};
  for (const record of cases) caseNames[record.id] = record.name;
  return (
    <ul className="document-notices" aria-label="Dokumenty, których nie dało się otworzyć" data-testid="document-notices">
      {notices.map((notice) => {
        const caseName = getOwn(caseNames, notice.caseId);
        return (
          <li key={`${notice.kind}:${notice.id}:${notice.reason}`} className="document-notice" role="status">
            {caseName !== undefined && <strong className="document-notice-case">{caseName}: </strong>}
            {notice.text}
          </li>
        );
      })}
    </ul>
  );
}
