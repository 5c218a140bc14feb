import { useStorageBackend } from '../model/storageBackendStore';
import { ICONS } from '../ui/icons';
import { Tooltip } from '../ui/Tooltip';
import { exportEverything } from './archiveExport';
import { useNeedsBackup } from './backupState';

export const BACKUP_BADGE_TOOLTIP =
  'Od ostatniego eksportu wszystkich quovr wprowadzono zmiany. Dane są zapisane w przeglądarce, ale nie ma ich w pliku ZIP. Kliknij, aby wykonać pełną kopię zapasową.';

/** The top bar's warning of changes missing from the last full backup; a browser's only, as the desktop keeps a folder. */
export function BackupBadge() {
  const isDesktop = useStorageBackend((s) => s.api !== null);
  const due = useNeedsBackup();
  if (isDesktop || !due) return null;
  const Icon = ICONS.warning;
  return (
    <Tooltip label={BACKUP_BADGE_TOOLTIP}>
      <button type="button" className="icon-btn backup-badge" aria-label="Brak kopii zapasowej" onClick={() => void exportEverything()}>
        <Icon size={20} stroke={1.75} aria-hidden="true" />
      </button>
    </Tooltip>
  );
}
