import { useImportsRunning } from '../model/runningImports';
import { useStorageBackend } from '../model/storageBackendStore';
import { useWorkspace } from '../model/workspaceStore';
import { combinedSaveStatus, SAVE_STATUS_LABELS } from './saveIndicator';

export function SaveDot() {
  const saveStatus = useWorkspace((s) => s.saveStatus);
  const folderStatus = useStorageBackend((s) => s.folderStatus);
  const importing = useImportsRunning();
  const status = combinedSaveStatus(saveStatus, folderStatus, importing);
  const label = SAVE_STATUS_LABELS[status];
  return (
    <span className={`save-dot save-${status}`} role="status" aria-label={label}>
      <span className="visually-hidden">{label}</span>
    </span>
  );
}
