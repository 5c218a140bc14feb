import type { DesktopApi } from '../../model/storageBackendStore';
import { SHOW_FOLDER_LABELS, systemFamily } from '../../ui/platformWords';
import { DESKTOP_PLATFORM } from '../desktopRoad';

/** The file manager's button in the desktop host, named for the host's own system. */
export const showFolderLabel = (platform: string = DESKTOP_PLATFORM): string => SHOW_FOLDER_LABELS[systemFamily(platform)];

/** The storage folder in the desktop host: where it is, showing it, choosing another, and cases whose folder is missing. */
export function FolderSettings({ api }: { api: DesktopApi }) {
  const path = api.displayPath(api.rootPath);
  return (
    <section className="settings-section" aria-labelledby="settings-folder">
      <h3 id="settings-folder">Folder quovr</h3>
      <p className="bts-info folder-path" title={path}>
        {path}
      </p>
      <div className="folder-actions">
        <button type="button" onClick={() => api.showFolder()}>
          {showFolderLabel()}
        </button>
        <button type="button" onClick={() => void api.changeFolder()}>
          Zmień folder…
        </button>
      </div>
      {api.missing.length > 0 ? (
        <ul className="bts-info">
          {api.missing.map((missing) => (
            <li key={missing.caseId}>
              Nie znaleziono folderu quovr: {api.displayPath(missing.path)}{' '}
              <button type="button" onClick={() => void api.relinkCase(missing.caseId)}>
                Wskaż folder…
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </section>
  );
}
