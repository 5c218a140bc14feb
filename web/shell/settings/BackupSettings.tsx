import { useStorageBackend } from '../../model/storageBackendStore';
import { exportEverything } from '../../exchange/archiveExport';
import { useNeedsBackup } from '../../exchange/backupState';

export const BACKUP_TEXTS = {
  desktop: 'Wszystkie zmiany są zapisywane w folderze quovr. Kopia w pliku ZIP przyda się do przeniesienia quovr lub jako dodatkowa kopia.',
  due: 'Od ostatniej kopii wprowadzono zmiany, których nie ma w pliku ZIP.',
  current: 'Wszystkie zmiany są w ostatniej kopii zapasowej.',
} as const;

/** The full backup: where the data stands against the last one, and the button that makes one. */
export function BackupSettings() {
  const isDesktop = useStorageBackend((s) => s.api !== null);
  const due = useNeedsBackup();
  const text = isDesktop ? BACKUP_TEXTS.desktop : due ? BACKUP_TEXTS.due : BACKUP_TEXTS.current;
  return (
    <section className="settings-section" aria-labelledby="settings-backup">
      <h3 id="settings-backup">Kopia zapasowa</h3>
      <p className="bts-info">{text}</p>
      <button type="button" onClick={() => void exportEverything()}>
        Pełna kopia zapasowa
      </button>
    </section>
  );
}
