import { useWorkspace } from '../model/workspaceStore';
import { RecordingInsertDialog } from './RecordingInsertDialog';
import { useRecordingInsert } from './recordingInsertStore';

/** The recording insert dialog while it is open and a board is active. */
export function RecordingInsertDialogHost() {
  const open = useRecordingInsert((s) => s.open);
  const hasBoard = useWorkspace((s) => s.activeBoardId !== null && Object.hasOwn(s.boards, s.activeBoardId));
  if (!open || !hasBoard) return null;
  return <RecordingInsertDialog />;
}
