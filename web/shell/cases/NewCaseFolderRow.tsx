import { useEffect, useRef } from 'react';
import type { DesktopApi } from '../../model/storageBackendStore';
import { caseFolderTarget, type ChosenFolder } from './caseFolderTarget';

export interface NewCaseFolderRowProps {
  api: DesktopApi;
  name: string;
  chosen: ChosenFolder | null;
  onChoose(folder: ChosenFolder | null): void;
}

/** The new case's folder in the desktop host: the target path, back to the default, or another folder. */
export function NewCaseFolderRow({ api, name, chosen, onChoose }: NewCaseFolderRowProps) {
  const mounted = useRef(true);
  useEffect(
    () => () => {
      mounted.current = false;
    },
    [],
  );

  const pick = async () => {
    let folder: ChosenFolder | null = null;
    try {
      // A refused folder or a failing dialog is reported by the desktop side; the target stays.
      folder = await api.pickCaseFolder();
    } catch (error) {
      console.warn('Wybór folderu quovra nie powiódł się', error);
    }
    if (folder && mounted.current) onChoose(folder);
  };

  return (
    <div className="new-case-folder" role="group" aria-label="Folder zapisu">
      <div className="new-case-folder-caption">Folder zapisu</div>
      <div className="new-case-folder-row">
        <span className="new-case-folder-path" data-testid="case-folder-path">
          {caseFolderTarget(api, name, chosen)}
        </span>
        {chosen ? (
          <button type="button" onClick={() => onChoose(null)}>
            Domyślny
          </button>
        ) : null}
        <button type="button" onClick={() => void pick()}>
          Zmień…
        </button>
      </div>
    </div>
  );
}
