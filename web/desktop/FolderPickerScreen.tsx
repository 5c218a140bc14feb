import { useEffect, useRef, useState } from 'react';
import { errorText } from './errorText';

export interface FolderPickerScreenProps {
  /** Asks for and opens a folder; resolves with an error text to show, or null. */
  onPick: () => Promise<string | null>;
  notice?: string;
}

/** The full-window request for the storage folder. */
export function FolderPickerScreen({ onPick, notice }: FolderPickerScreenProps) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const buttonRef = useRef<HTMLButtonElement | null>(null);
  useEffect(() => {
    buttonRef.current?.focus();
  }, []);

  const pick = async () => {
    setBusy(true);
    setError(null);
    try {
      setError(await onPick());
    } catch (failure) {
      setError(`Nie udało się otworzyć folderu: ${errorText(failure)}`);
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="desktop-screen">
      <div className="desktop-card" role="dialog" aria-label="Wybierz folder quovr">
        <h1>Wybierz folder quovr</h1>
        {notice ? <p className="desktop-error">{notice}</p> : null}
        <p>
          Morvenna zapisuje wszystkie quovra, kartotekę i ustawienia w jednym folderze na dysku — każda zmiana trafia
          tam od razu. Najlepiej wybierz nowy, pusty folder, np. Dokumenty/Morvenna.
        </p>
        {error !== null ? (
          <p className="desktop-error" role="alert">
            {error}
          </p>
        ) : null}
        <button ref={buttonRef} type="button" className="desktop-primary" disabled={busy} onClick={() => void pick()}>
          Wybierz folder…
        </button>
      </div>
    </div>
  );
}
