import { getOwn } from '../model/recordHelpers';
import { useWorkspace } from '../model/workspaceStore';
import { InsertDocDialog } from './InsertDocDialog';
import { useInsertDoc } from './insertDocStore';

/** The map insert dialog while its store is open and the active board has a case. */
export function InsertDocDialogHost() {
  const kind = useInsertDoc((s) => s.kind);
  const caseId = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.caseId ?? null);
  if (kind === null || caseId === null) return null;
  return <InsertDocDialog key={kind} kind={kind} caseId={caseId} />;
}
