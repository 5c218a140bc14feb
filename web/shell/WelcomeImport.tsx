import { useId } from 'react';
import { useStorageBackend } from '../model/storageBackendStore';

/** The desktop start screen while the folder holds no case. */
export function WelcomeImport({ onImport, onNewCase }: { onImport: () => void; onNewCase: () => void }) {
  const rootPath = useStorageBackend((s) => s.api?.rootPath ?? '');
  const headingId = useId();
  return (
    <div className="empty-state welcome-import" role="region" aria-labelledby={headingId}>
      <h2 id={headingId}>Witaj w Morvenna</h2>
      <p>
        Folder quovr: <b>{rootPath}</b> — każda zmiana zapisuje się tu od razu.
      </p>
      <p>Masz quovra w wersji przeglądarkowej? Otwórz ją, wybierz ⋯ → „Pełna kopia zapasowa”, a potem tutaj „Importuj kopię…”.</p>
      <div className="welcome-actions">
        <button type="button" onClick={onImport}>
          Importuj kopię…
        </button>
        <button type="button" onClick={onNewCase}>
          + Nowe quovra
        </button>
      </div>
    </div>
  );
}
