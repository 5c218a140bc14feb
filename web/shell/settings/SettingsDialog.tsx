import { useEffect, useMemo, useRef } from 'react';
import { BtsSettingsPanel } from '../../maps/BtsSettingsPanel';
import { useStorageBackend } from '../../model/storageBackendStore';
import { backdropPress } from '../../ui/backdropPress';
import { useFocusTrap } from '../../ui/useFocusTrap';
import { BackupSettings } from './BackupSettings';
import { FolderSettings } from './FolderSettings';
import { setBtsEditorOpen, settingsDialogStore } from './settingsDialogStore';
import { ThemeSelect } from './ThemeSelect';

export interface SettingsDialogProps {
  onClose: () => void;
}

const openStationEditor = () => setBtsEditorOpen(true);

/**
 * The application-wide choices. Sections in order: the storage folder
 * (desktop host only), the shared BTS stations, the theme and the full
 * backup.
 */
export function SettingsDialog({ onClose }: SettingsDialogProps) {
  const dialogRef = useRef<HTMLDivElement | null>(null);
  const closeRef = useRef<HTMLButtonElement | null>(null);
  const backdrop = useMemo(() => backdropPress(onClose), [onClose]);
  const api = useStorageBackend((s) => s.api);
  useFocusTrap(dialogRef);

  useEffect(() => {
    closeRef.current?.focus();
  }, []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      // The station editor over the dialog takes Escape for itself first.
      if (event.key !== 'Escape' || event.defaultPrevented || settingsDialogStore.getState().editorOpen) return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [onClose]);

  return (
    <div className="modal-backdrop" {...backdrop}>
      <div ref={dialogRef} className="modal bts-dialog" role="dialog" aria-modal="true" aria-label="Ustawienia">
        <div className="bts-head">
          <h2>Ustawienia</h2>
          <button ref={closeRef} type="button" onClick={onClose}>
            Zamknij
          </button>
        </div>
        <div className="settings-body">
          {api ? <FolderSettings api={api} /> : null}
          <section className="settings-section" aria-labelledby="settings-bts">
            <h3 id="settings-bts">Ustaw BTS</h3>
            <BtsSettingsPanel onOpenEditor={openStationEditor} />
          </section>
          <section className="settings-section" aria-labelledby="settings-theme">
            <h3 id="settings-theme">Motyw</h3>
            <ThemeSelect />
          </section>
          <BackupSettings />
        </div>
      </div>
    </div>
  );
}
