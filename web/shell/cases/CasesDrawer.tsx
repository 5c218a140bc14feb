import { useWorkspace } from '../../model/workspaceStore';
import { openNewCaseDialog } from '../../ui/dialogOpeners';
import { shellStore, useShell } from '../../ui/shellStore';
import { caseStatus } from './caseClassification';
import { CaseItem } from './CaseItem';
import { DocumentNoticesList } from './DocumentNoticesList';
import { CasesDrawerContext, useCasesDrawerStateValue } from './casesDrawerState';

/** The body of the case drawer: new case, the closed-cases switch and the cases with their documents. */
export function CasesDrawer() {
  const state = useCasesDrawerStateValue();
  const cases = useWorkspace((s) => s.cases);
  const showClosed = useShell((s) => s.showClosed);
  const listed = showClosed ? cases : cases.filter((record) => caseStatus(record) !== 'closed');
  return (
    <CasesDrawerContext.Provider value={state}>
      <div className="cases-drawer">
        <button type="button" className="new-case" onClick={openNewCaseDialog}>
          + Nowe quovra
        </button>
        <label className="show-closed">
          <input
            type="checkbox"
            checked={showClosed}
            onChange={(event) => shellStore.getState().setShowClosed(event.target.checked)}
          />
          Pokaż zamknięte
        </label>
        <DocumentNoticesList />
        <ul className="case-list">
          {listed.map((record) => (
            <CaseItem key={record.id} record={record} />
          ))}
        </ul>
      </div>
    </CasesDrawerContext.Provider>
  );
}
